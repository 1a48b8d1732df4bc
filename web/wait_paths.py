#!/usr/bin/env python3
"""Names every function of a linked module that can be on the stack when the program waits:
Asyncify's list of the functions to instrument, a name (or a pattern with "*") a line.

On its own Asyncify takes every indirect call for one that may wait, which instruments
nearly the whole program. Here a function waits when it calls a waiting import or a function
that waits, directly or by an invoke_X import of a constant table entry (a call that may
throw, made where a landing pad catches it); or when it makes any other indirect call
(call_indirect, or an invoke_X of a computed entry, which calls dynCall_X) of a signature
that a waiting function in the table has.

  wait_paths.py MODULE.wat LIST WAIT_IMPORT...   (MODULE.wat: wasm-dis of the module)
"""
import re
import sys

FUNC = re.compile(r"^ \(func \$(\S+)(.*)$")
IMPORT = re.compile(r"^ \(import \"[^\"]*\" \"[^\"]*\" \(func \$(\S+)(.*)$")
ELEM = re.compile(r"^ \(elem \(i32\.const (\d+)\)(.*)\)$")
CONST = re.compile(r"^\s*\(i32\.const (\d+)\)")
PARAMS = re.compile(r"\(param(?: \$\S+)? ([^)]*)\)")
RESULT = re.compile(r"\(result ([^)]*)\)")
CALL = re.compile(r"\((?:return_)?call \$(\S+)")
INDIRECT = re.compile(r"\((?:return_)?call_indirect(?: \$\S+)? \(type \$(\S+)\)")
TYPE = re.compile(r"^ \(type \$(\S+) \(func(.*)\)\)$")
LETTERS = {"v": "", "i": "i32", "j": "i64", "f": "f32", "d": "f64"}


def signature(text):
    params = " ".join(" ".join(p.split()) for p in PARAMS.findall(text))
    result = RESULT.search(text)
    return params + "=>" + (result.group(1) if result else "")


def letters_signature(code):
    # invoke_vii calls dynCall_vii, whose table entries return nothing and take two i32s.
    params = " ".join(LETTERS[c] for c in code[1:])
    return params + "=>" + LETTERS[code[0]]


def read(lines):
    types, sigs, calls, indirect, table, imports = {}, {}, {}, {}, {}, {}
    invokes = {}  # function -> [(invoke import, the table index or None)]
    current = None
    pending = None  # the invoke whose first operand is on the next line
    for line in lines:
        if pending:
            m = CONST.match(line)
            invokes[current].append((pending, int(m.group(1)) if m else None))
            pending = None
        if m := TYPE.match(line):
            types[m.group(1)] = signature(m.group(2))
        elif m := IMPORT.match(line):
            imports[m.group(1)] = signature(m.group(2))
            current = None
        elif m := FUNC.match(line):
            current = m.group(1)
            sigs[current] = signature(m.group(2))
            calls[current], indirect[current], invokes[current] = set(), set(), []
        elif m := ELEM.match(line):
            for i, name in enumerate(m.group(2).split()):
                table[int(m.group(1)) + i] = name[1:]
            current = None
        elif current:
            for callee in CALL.findall(line):
                if callee in imports and re.fullmatch(r"invoke_[vijfd]+", callee):
                    pending = callee
                else:
                    calls[current].add(callee)
            indirect[current].update(INDIRECT.findall(line))
    if not table:
        sys.exit("wait_paths.py: the module has no table (has wasm-dis's text changed?)")
    for f in indirect:
        indirect[f] = {types.get(t, t) for t in indirect[f]}
        for invoke, index in invokes[f]:
            if index is None:
                indirect[f].add(letters_signature(invoke[len("invoke_"):]))
            else:
                calls[f].add(table[index])
    return sigs, calls, indirect, set(table.values()), imports


def waiting(sigs, calls, indirect, table, imports, waits):
    missing = [w for w in waits if w not in imports]
    if missing:
        sys.exit("wait_paths.py: the module imports no " + ", ".join(missing))
    waits = set(waits)
    waiting_sigs = {imports[w] for w in waits if w in table}
    changed = True
    while changed:
        changed = False
        for f in sigs:
            if f in waits:
                continue
            if calls[f] & waits or indirect[f] & waiting_sigs:
                waits.add(f)
                changed = True
                if f in table:
                    waiting_sigs.add(sigs[f])
    return [f for f in sigs if f in waits]


def readable(name):
    # The module's names are escaped (\\28 for "("); the list wants them as written. emcc reads
    # ".", "#" and "?" in it as " ", "&" and ",", and takes quotes for its own; the list is
    # split at commas outside brackets, and an operator's brackets (operator<<) unbalance it.
    # Within brackets such a character becomes "*", which matches any run; outside them, or at
    # an operator, the name is cut at the last whole bracket into a prefix and "*" (wasm-opt
    # fails on a "*" between words when a name is the text before it). Either may match more
    # functions, never fewer.
    name = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)
    closing = {"(": ")", "<": ">", "[": "]", "{": "}"}
    out, stack, whole = [], [], 0
    for i, c in enumerate(name):
        if name.startswith("operator", i) or (not stack and c in ".#?*'\","):
            return "".join(out[:whole]) + "*"
        if c in closing:
            stack.append(closing[c])
        elif c in closing.values() and (not stack or stack.pop() != c):
            return "".join(out[:whole]) + "*"
        out.append("*" if c in ".#?'\"" else c)
        if not stack:
            whole = len(out)
    return "".join(out) if not stack else "".join(out[:whole]) + "*"


def covered(patterns):
    # Each function takes the first pattern that matches it, and a pattern that none takes is
    # warned about: a name within a prefix pattern is left to it.
    patterns = list(dict.fromkeys(patterns))
    prefixes = [p[:-1] for p in patterns if p.find("*") == len(p) - 1]
    return [p for p in patterns if not any(p != q + "*" and p.startswith(q) for q in prefixes)]


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: wait_paths.py MODULE.wat LIST WAIT_IMPORT...")
    module, out, waits = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(module) as f:
        names = waiting(*read(f), waits)
    if not names:
        sys.exit("wait_paths.py: nothing calls " + ", ".join(waits))
    with open(out, "w") as f:
        f.write("".join(n + "\n" for n in covered(readable(n) for n in names)))


if __name__ == "__main__":
    main()
