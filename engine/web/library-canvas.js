// The pixel ratio SDL sizes the canvas's drawing buffer by: the screen's, but never more than
// makes the play area (the canvas, 1096 x 640 in design units) one and a half times its design
// size. The pictures hold no more detail than that, and every pixel more is one more for the
// browser to fill at each frame: a 2048 x 1536 tablet draws 1644 x 960 instead of 2048 x 1196.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = devicePixelRatio || 1.0;
    var canvas = Module['canvas'];
    var box = canvas && canvas.getBoundingClientRect();
    if (!box || box.width < 1 || box.height < 1) return ratio;
    var most = 1.5;
    return Math.min(ratio, most * 1096 / box.width, most * 640 / box.height);
  },
});
