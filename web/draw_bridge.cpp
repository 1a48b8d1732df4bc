/*
 * Carries results from the WebAssembly module to JavaScript. The public functions split their
 * views into pointer and length and call a zkd_page_ import, whose JavaScript body rebuilds the
 * strings or bytes and hands them to the `sink` method for that kind of answer. Nothing is stored
 * here between calls, so answers arrive in the order the C++ code sends them. A new argument has
 * to take the same place in the public function's call, the import and the sink method.
 */
#include "web/draw_bridge.h"

#include <emscripten.h>

// The worker's side is `sink` in draw-worker.js. Pointers are offsets into the module's
// memory: strings are decoded and bytes copied while the call lasts.

// clang-format off
EM_JS(void, zkd_page_bad_line, (int line, const char* text, int size), {
    sink.badLine(line, UTF8ToString(text, size));
});
// slice makes a copy, where subarray would give a view of memory that the C++ side may reuse after
// the call. A 32-bit integer reaches JavaScript signed, so >>> 0 makes border unsigned again:
// FFFFFFFFh would otherwise read as -1.
EM_JS(void, zkd_page_ran, (int status, const std::uint8_t* png, int pngSize, std::uint32_t border,
                      const char* fatal, int fatalSize, int fatalLine, const char* out,
                      int outSize, const char* err, int errSize), {
    sink.ran(status, HEAPU8.slice(png, png + pngSize), border >>> 0,
             UTF8ToString(fatal, fatalSize), fatalLine, UTF8ToString(out, outSize),
             UTF8ToString(err, errSize));
});
// Each length goes along because a string_view need not end in a zero byte. UTF8ToString reads at
// most that many bytes and stops early at a zero, so text with a zero inside is cut there.
EM_JS(void, zkd_page_command, (const char* family, int familySize, const char* name, int nameSize,
                          const char* signature, int signatureSize, const char* help,
                          int helpSize, const char* more, int moreSize), {
    sink.command(UTF8ToString(family, familySize), UTF8ToString(name, nameSize),
                 UTF8ToString(signature, signatureSize), UTF8ToString(help, helpSize),
                 UTF8ToString(more, moreSize));
});
EM_JS(void, zkd_page_param, (const char* shown, int size), { sink.param(UTF8ToString(shown, size)); });
EM_JS(void, zkd_page_renderer, (const char* name, int nameSize, const char* source, int sourceSize,
                                const char* suffix, int suffixSize, const char* shape,
                                int shapeSize, const char* spacing, int spacingSize), {
    sink.renderer(UTF8ToString(name, nameSize), UTF8ToString(source, sourceSize),
                  UTF8ToString(suffix, suffixSize), UTF8ToString(shape, shapeSize),
                  UTF8ToString(spacing, spacingSize));
});
EM_JS(void, zkd_page_font, (const char* name, int size, int width, int height), {
    sink.font(UTF8ToString(name, size), width, height);
});
EM_JS(void, zkd_page_help, (const char* text, int size), { sink.help(UTF8ToString(text, size)); });
EM_JS(void, zkd_page_converted, (const std::uint8_t* file, int size, const char* note, int noteSize), {
    sink.converted(HEAPU8.slice(file, file + size), UTF8ToString(note, noteSize));
});
EM_JS(void, zkd_page_sheet, (const std::uint8_t* png, int size), {
    sink.sheet(HEAPU8.slice(png, png + size));
});
EM_JS(void, zkd_page_failed, (const char* text, int size), { sink.failed(UTF8ToString(text, size)); });
// clang-format on

namespace zk::web::draw {

namespace {
// The imports take lengths as int, so the narrowing from size_t is kept in one place for text.
int size(std::string_view s) {
    return int(s.size());
}
} // namespace

void badLine(int line, std::string_view message) {
    zkd_page_bad_line(line, message.data(), size(message));
}

void ran(int status, std::span<const std::uint8_t> png, std::uint32_t border,
         std::string_view platformError, int platformErrorLine, std::string_view out,
         std::string_view err) {
    zkd_page_ran(status, png.data(), int(png.size()), border, platformError.data(),
                 size(platformError), platformErrorLine, out.data(), size(out), err.data(),
                 size(err));
}

void command(std::string_view family, std::string_view name, std::string_view signature,
             std::string_view help, std::string_view more) {
    zkd_page_command(family.data(), size(family), name.data(), size(name), signature.data(),
                     size(signature), help.data(), size(help), more.data(), size(more));
}

// No command name goes along: zkd_reference sends the parameters right after their command, and
// that order is the only link between them.
void param(std::string_view shown) {
    zkd_page_param(shown.data(), size(shown));
}

void renderer(std::string_view name, std::string_view source, std::string_view suffix,
              std::string_view shape, std::string_view spacing) {
    zkd_page_renderer(name.data(), size(name), source.data(), size(source), suffix.data(),
                      size(suffix), shape.data(), size(shape), spacing.data(), size(spacing));
}

// zkd_reference sends 0 by 0 for a font file it could not decode, so the name still reaches the
// page.
void font(std::string_view name, int width, int height) {
    zkd_page_font(name.data(), size(name), width, height);
}

void help(std::string_view text) {
    zkd_page_help(text.data(), size(text));
}

// zkd_build_font passes the vector returned by encodeFnt directly, and it is gone once this call
// ends, so file must not be kept for later.
void converted(std::span<const std::uint8_t> file, std::string_view note) {
    zkd_page_converted(file.data(), int(file.size()), note.data(), size(note));
}

void sheet(std::span<const std::uint8_t> png) {
    zkd_page_sheet(png.data(), int(png.size()));
}

// Takes the place of a result: the converters return right after it, so one call sends either this
// or its converted file or sheet.
void failed(std::string_view message) {
    zkd_page_failed(message.data(), size(message));
}

} // namespace zk::web::draw
