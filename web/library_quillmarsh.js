// Functions of the page's own that the game's wasm links against.
mergeInto(LibraryManager.library, {
  // The canvas follows the device's pixel density up to the page's cap: a 3x phone screen would
  // cost more than twice the pixels of 2x for little to see.
  // SDL2's audio calls these two JS helpers without linking them itself; SDL's video calls this
  // function, so they come in with it.
  emscripten_get_device_pixel_ratio__deps: ['$autoResumeAudioContext', '$dynCall'],
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
    return Math.min(ratio, Module['pixelDensityCap'] || 2);
  },
});
