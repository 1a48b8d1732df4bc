"use strict";
// The picture on the page: the rows the program sends go into the canvas, which the browser
// scales to the stage as the viewer chose ("fill": the largest 4:3 box, "pixel": each pixel
// an N x N block, N whole), crisp either way.
function makeScreen(stage, canvas) {
  const context = canvas.getContext("2d", { alpha: false });
  // Text mode's 400 lines fill 480 of the monitor's, so they go through a canvas of their own:
  // whole-number blocks first, then the browser stretches what is left smoothly, and no line
  // comes out thicker than the next.
  const source = Object.assign(document.createElement("canvas"), { width: 640, height: 400 });
  const sourceContext = source.getContext("2d", { alpha: false });
  let mode = "fill";
  let scale = 1; // device pixels per picture pixel, across
  let size = [640, 480];
  let border = -1;

  const textMode = () => size[1] !== 480;

  function paintText() {
    const n = Math.max(1, Math.floor(scale)), m = Math.max(1, Math.floor(480 * scale / size[1]));
    if (canvas.width !== 640 * n || canvas.height !== size[1] * m)
      [canvas.width, canvas.height] = [640 * n, size[1] * m];
    context.imageSmoothingEnabled = false;
    context.drawImage(source, 0, 0, canvas.width, canvas.height);
  }

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const w = stage.clientWidth * ratio, h = stage.clientHeight * ratio;
    const fit = Math.min(w / 640, h / 480);
    scale = mode === "pixel" && fit >= 1 ? Math.floor(fit) : fit;
    canvas.style.width = (640 * scale / ratio) + "px";
    canvas.style.height = (480 * scale / ratio) + "px";
    canvas.style.imageRendering = textMode() ? "auto" : "pixelated";
    if (textMode()) paintText();
  }

  return {
    get size() { return size; },
    get mode() { return mode; },
    setMode(m) {
      mode = m === "pixel" ? "pixel" : "fill";
      layout();
    },
    layout,

    // Rows [top, bottom) of a width x height RGBA picture; the others are as they were.
    show(rows, width, height, top, bottom, colour) {
      if (size[0] !== width || size[1] !== height) {
        size = [width, height];
        if (!textMode()) [canvas.width, canvas.height] = [width, height];
        else [source.width, source.height] = [width, height];
        layout();
      }
      if (bottom > top) {
        const image = new ImageData(rows, width, bottom - top);
        if (textMode()) {
          sourceContext.putImageData(image, 0, top);
          paintText();
        } else {
          context.putImageData(image, 0, top);
        }
      }
      if (colour !== border) {
        border = colour;
        stage.style.backgroundColor = "#" + colour.toString(16).padStart(6, "0");
      }
    },
  };
}
