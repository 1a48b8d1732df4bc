// The script in the URL (UTF-8, raw deflate, base64url, as `#s=...`), and gzip for fonts.
const kLargestScript = 1 << 20; // a link never unpacks to more than this

// The bytes through a compression stream, refused once they pass `limit`.
async function through(bytes, transform, limit = kLargestScript) {
  const reader = new Blob([bytes]).stream().pipeThrough(transform).getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > limit) {
      reader.cancel();
      throw new Error(`more than ${limit >> 20} MiB unpacked`);
    }
    parts.push(value);
  }
  const out = new Uint8Array(size);
  let at = 0;
  for (const p of parts) { out.set(p, at); at += p.length; }
  return out;
}

export async function pack(text) {
  const bytes = await through(new TextEncoder().encode(text), new CompressionStream("deflate-raw"));
  let binary = "";
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

export async function unpack(packed) {
  const binary = atob(packed.replace(/-/g, "+").replace(/_/g, "/"));
  const bytes = Uint8Array.from(binary, c => c.charCodeAt(0));
  return new TextDecoder().decode(await through(bytes, new DecompressionStream("deflate-raw")));
}

// The packed script of a URL's fragment, or null.
export function packedIn(hash) {
  const m = /^#(?:.*&)?s=([A-Za-z0-9_-]+)/.exec(hash);
  return m ? m[1] : null;
}

// Up to `limit` bytes of a gzip stream, inflated.
export function gunzip(bytes, limit) {
  return through(bytes, new DecompressionStream("gzip"), limit);
}
