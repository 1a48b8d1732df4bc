#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace zk::web::draw {

// What the playground's wasm hands back to its worker (draw-worker.js, `sink`), for the
// call in progress.

// A script's run: its status, the final screen as PNG bytes and its border (0xRRGGBB), the
// error that ended it and its line, and what it printed on stdout and stderr. Bad lines
// come before it.
void badLine(int line, std::string_view message);
void ran(int status, std::span<const std::uint8_t> png, std::uint32_t border,
         std::string_view platformError, int platformErrorLine, std::string_view out,
         std::string_view err);

// One command of the console's table: its family, name, signature, help, longer help.
void command(std::string_view family, std::string_view name, std::string_view signature,
             std::string_view help, std::string_view more);
// One parameter of the command before it, as the signature writes it.
void param(std::string_view shown);
// One renderer: its name, the words for its glyph source, the part of its name that says its
// shape and the words for that shape, and its spacing.
void renderer(std::string_view name, std::string_view source, std::string_view suffix,
              std::string_view shape, std::string_view spacing);
// One of the font files every script can name, and its cell size.
void font(std::string_view name, int width, int height);
// The console's --help text.
void help(std::string_view text);

// A converted file (or a contact sheet), with what the conversion says about it.
void converted(std::span<const std::uint8_t> file, std::string_view note);
void sheet(std::span<const std::uint8_t> png);
void failed(std::string_view message);

} // namespace zk::web::draw
