// The browser side of the web platform and the Web Audio sound library: the
// canvas that shows the game's frames, the page around it (page.js, the
// global ZarnovaPage: its fitting of the picture, files, touch buttons and
// pads, full screen, the end of a game), the browser's own image decoder,
// and Web Audio. The game's rules stay in C++; these functions only reach
// what the browser owns.
//
// Module.zarnova holds what the page's tests read: when the first frame was
// shown, how many runs the game has started and what the sound library has
// done.

mergeInto(LibraryManager.library, {
  $Zarnova: {
    canvas: null,
    context: null,
    audio: null,
    // Work that waits until the first frame is on the screen.
    afterFirstFrame: null,
    WIDTH: 640,
    HEIGHT: 480,

    stats: function() {
      if (!Module['zarnova']) {
        Module['zarnova'] = {
          'firstFrameMs': -1,
          'framesShown': 0,
          'runs': 0,
          'sound': {
            'started': 0,
            'dropped': 0,
            'volume': -1,
            'state': function() { return 'closed'; },
            'peak': function() { return 0; },
          },
        };
      }
      return Module['zarnova'];
    },

    // The page around the game (page.js); a page without it (the frame
    // benchmark's) shows the frames and nothing more.
    page: function() { return window['ZarnovaPage'] || null; },

    // The first frame of the current run is not shown yet.
    runStarting: true,

    setReason: function(
        reason, reasonPtr, reasonSize) { stringToUTF8(String(reason), reasonPtr, reasonSize); },

    // What was asked for ahead, by path, once had: {bytes} or {error} for
    // files, {pixels, width, height} or {error} for images, {buffer} or
    // {error} for sounds. And the promises still pending.
    files: {},
    images: {},
    sounds: {},
    pending: [],

    // Keeps the outcome of `work` (a promise) in table[path] once it settles.
    ahead: function(table, path, work) {
      delete table[path];
      var settled = work.then(
          function(value) { table[path] = value; },
          function(error) { table[path] = {error: String((error && error.message) || error)}; });
      Zarnova.pending.push(settled);
    },

    // What was had ahead for path in table: the value, or throws the reason.
    // Taken out of the table unless it is to stay.
    take: function(table, path, stays) {
      var had = table[path];
      if (!stays) delete table[path];
      if (!had) throw new Error('it was not asked for ahead');
      if (had.error !== undefined) throw new Error(had.error);
      return had;
    },

    // A file of the page's own site (page.js refuses others, redirects, a
    // server that stalls, and files over maxBytes, as tooLarge says).
    fetchBytes: function(path, maxBytes, tooLarge) {
      var page = Zarnova.page();
      if (!page) return Promise.reject(new Error('the page cannot fetch files'));
      return page['fetchBytes'](path, maxBytes, tooLarge);
    },

    // A copy of the bytes in the module's memory, which the caller frees.
    copyIn: function(bytes) {
      var pointer = _malloc(Math.max(bytes.length, 1));
      if (pointer) HEAPU8.set(bytes, pointer);
      return pointer;
    },
  },

  // Once each run of the game: takes the canvas and fits it to the page.
  zarnova_canvas_open__deps: ['$Zarnova'],
  zarnova_canvas_open: function() {
    var canvas = document.getElementById('screen');
    var context = canvas && canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    canvas.width = Zarnova.WIDTH;
    canvas.height = Zarnova.HEIGHT;
    Zarnova.canvas = canvas;
    Zarnova.context = context;
    Zarnova.runStarting = true;
    var page = Zarnova.page();
    if (page) page['fit']();
    Zarnova.stats()['runs']++;
    return 1;
  },

  // Shows 640 x 480 pixels, four bytes each in the order R, G, B, A.
  zarnova_canvas_show__deps: ['$Zarnova'],
  zarnova_canvas_show: function(pixels) {
    if (!Zarnova.context) return;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, Zarnova.WIDTH * Zarnova.HEIGHT * 4);
    Zarnova.context.putImageData(new ImageData(bytes, Zarnova.WIDTH, Zarnova.HEIGHT), 0, 0);
    var stats = Zarnova.stats();
    if (stats['firstFrameMs'] < 0) stats['firstFrameMs'] = performance.now();
    if (Zarnova.runStarting) {
      Zarnova.runStarting = false;
      var page = Zarnova.page();
      if (page) page['firstFrame']();
      if (Zarnova.afterFirstFrame) setTimeout(Zarnova.afterFirstFrame, 0);
    }
    stats['framesShown']++;
  },

  // Only from inside a key handler: the browser grants full screen to a page
  // only while it handles the user's own input.
  zarnova_toggle_fullscreen__deps: ['$Zarnova'],
  zarnova_toggle_fullscreen: function() {
    var page = Zarnova.page();
    if (page) page['toggleFullScreen']();
  },

  // The game's keys that the page's touch buttons and pads can hold, with
  // the pad's buttons and stick: the JSON text of web_keys.cpp's
  // pageKeyTable, handed over once a run.
  zarnova_page_set_keys__deps: ['$Zarnova'],
  zarnova_page_set_keys: function(tablePtr) {
    var page = Zarnova.page();
    if (page) page['setKeys'](JSON.parse(UTF8ToString(tablePtr)));
  },

  // The page's input, once a pass: held[i] is 1 while the i-th of those keys
  // is held by a touch button or pad (or was pressed since the last look).
  // Returns how many presses touch and pads have made so far.
  zarnova_page_input_poll__deps: ['$Zarnova'],
  zarnova_page_input_poll: function(heldPtr, count) {
    var page = Zarnova.page();
    if (!page) return 0;
    var input = page['pollInput']();
    for (var i = 0; i < count; i++) HEAPU8[heldPtr + i] = input['held'][i] ? 1 : 0;
    return input['presses'];
  },

  zarnova_page_pause_asked__deps: ['$Zarnova'],
  zarnova_page_pause_asked: function() {
    var page = Zarnova.page();
    return page && page['takePauseAsked']() ? 1 : 0;
  },

  // The game has ended: the page says so (offering the recorded game, if
  // any: `size` bytes of a demo file) and, when the player asks to play
  // again, calls again(data).
  zarnova_game_ended__deps: ['$Zarnova', '$callUserCallback'],
  zarnova_game_ended: function(demoPtr, size, again, data) {
    var page = Zarnova.page();
    var recording = size > 0 ? HEAPU8.slice(demoPtr, demoPtr + size) : null;
    Promise.resolve(page ? page['gameEnded'](recording) : undefined).then(function() {
      callUserCallback(function() { {{{ makeDynCall('vi', 'again') }}}(data); });
    });
  },

  // Starts fetching a file the game will ask for, so that the files of
  // start-up come side by side and are all here before it begins. With
  // maxBytes above 0, a larger file is refused as tooLarge says; otherwise
  // the page's own limit and words apply.
  zarnova_prefetch__deps: ['$Zarnova'],
  zarnova_prefetch: function(pathPtr, maxBytes, tooLargePtr) {
    var path = UTF8ToString(pathPtr);
    var fetching = maxBytes > 0 ? Zarnova.fetchBytes(path, maxBytes, UTF8ToString(tooLargePtr)) :
                                  Zarnova.fetchBytes(path, undefined, undefined);
    Zarnova.ahead(Zarnova.files, path, fetching.then(function(bytes) { return {bytes: bytes}; }));
  },

  // Once everything asked for ahead is had or refused: done(data), in a task
  // of its own.
  zarnova_when_ready__deps: ['$Zarnova', '$callUserCallback'],
  zarnova_when_ready: function(done, data) {
    var pending = Zarnova.pending;
    Zarnova.pending = [];
    Promise.all(pending).then(function() {
      setTimeout(function() {
        callUserCallback(function() { {{{ makeDynCall('vi', 'done') }}}(data); });
      }, 0);
    });
  },

  // The whole file at `path`, fetched ahead, copied into the module's
  // memory (the file stays had until zarnova_forget_ahead); 0 with the
  // reason when it could not be had.
  zarnova_fetched_file__deps: ['$Zarnova', 'malloc'],
  zarnova_fetched_file: function(pathPtr, sizeOut, reasonPtr, reasonSize) {
    try {
      var bytes = Zarnova.take(Zarnova.files, UTF8ToString(pathPtr), true)['bytes'];
      var pointer = Zarnova.copyIn(bytes);
      if (!pointer) throw new Error('no memory for ' + bytes.length + ' bytes');
      HEAP32[sizeOut >> 2] = bytes.length;
      return pointer;
    } catch (error) {
      Zarnova.setReason(error.message || error, reasonPtr, reasonSize);
      return 0;
    }
  },

  // Everything had ahead is let go.
  zarnova_forget_ahead__deps: ['$Zarnova'],
  zarnova_forget_ahead: function() {
    Zarnova.files = {};
    Zarnova.images = {};
    Zarnova.sounds = {};
  },

  // Starts decoding an image file with the browser's decoder into R, G, B,
  // A bytes, colours as stored (no colour management, alpha not
  // premultiplied).
  zarnova_predecode_image__deps: ['$Zarnova'],
  zarnova_predecode_image: function(pathPtr, dataPtr, size, type) {
    var blob = new Blob([HEAPU8.slice(dataPtr, dataPtr + size)], {type: UTF8ToString(type)});
    var decoding =
        createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
            .then(function(bitmap) {
              var canvas = document.createElement('canvas');
              canvas.width = bitmap.width;
              canvas.height = bitmap.height;
              var context = canvas.getContext('2d', {willReadFrequently: true});
              context.drawImage(bitmap, 0, 0);
              var pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
              bitmap.close();
              return {pixels: pixels, width: canvas.width, height: canvas.height};
            });
    Zarnova.ahead(Zarnova.images, UTF8ToString(pathPtr), decoding);
  },

  // The image decoded ahead for path: malloc'd R, G, B, A bytes, or 0 with
  // the reason.
  zarnova_decoded_image__deps: ['$Zarnova', 'malloc'],
  zarnova_decoded_image: function(pathPtr, widthOut, heightOut, reasonPtr, reasonSize) {
    try {
      var image;
      try {
        image = Zarnova.take(Zarnova.images, UTF8ToString(pathPtr));
      } catch (error) {
        throw new Error('the browser cannot decode it (' + error.message + ')');
      }
      var pointer = Zarnova.copyIn(image.pixels);
      if (!pointer) throw new Error('no memory for the decoded pixels');
      HEAP32[widthOut >> 2] = image.width;
      HEAP32[heightOut >> 2] = image.height;
      return pointer;
    } catch (error) {
      Zarnova.setReason(error.message || error, reasonPtr, reasonSize);
      return 0;
    }
  },

  // ---- Web Audio. The samples are decoded before start-up by offline
  // contexts at the game's rate. The context that plays them is made just after the
  // first frame is shown (making one holds the page up for a tenth of a
  // second or more: not before the first frame, and not in the middle of the
  // player's first key press, which the game would then miss), and browsers
  // let it sound only after the user's own input: effects are heard from the
  // page's first key press, click or tap on (iOS lets a tap start sound only
  // as the finger lifts), and dropped before it.
  // One master gain sets the volume; an analyser after it shows what is heard.

  $ZarnovaAudio__deps: ['$Zarnova'],
  $ZarnovaAudio: {
    // The context that plays, with its master gain and analyser.
    make: function(audio) {
      var context;
      try {
        context = new AudioContext({sampleRate: audio.rate, latencyHint: 'interactive'});
      } catch (error) {
        try {
          context = new AudioContext();
        } catch (error2) {
          err('zarnova: no sound device (' + error2.message + '); playing in silence');
          ZarnovaAudio.stopListening(audio);
          audio.failed = true;
          return;
        }
      }
      audio.context = context;
      audio.master = context.createGain();
      audio.master.gain.value = audio.volume / 255;
      var analyser = context.createAnalyser();
      analyser.fftSize = 2048;
      audio.master.connect(analyser);
      analyser.connect(context.destination);
      var sound = Zarnova.stats()['sound'];
      sound['state'] = function() { return context.state; };
      var samples = new Float32Array(analyser.fftSize);
      // The loudest of the last 2048 samples heard, 0 to 1.
      sound['peak'] = function() {
        analyser.getFloatTimeDomainData(samples);
        var loudest = 0;
        for (var i = 0; i < samples.length; i++)
          loudest = Math.max(loudest, Math.abs(samples[i]));
        return loudest;
      };
    },

    // The user's input: from now on the context may sound.
    start: function(audio) {
      if (!audio.context && !audio.failed) ZarnovaAudio.make(audio);
      if (!audio.context) return;
      audio.allowed = true;
      if (audio.context.state === 'suspended' && !audio.held) {
        audio.context.resume().catch(function() {});
      }
    },

    INPUT_EVENTS: ['keydown', 'pointerdown', 'pointerup', 'touchend'],

    stopListening: function(audio) {
      ZarnovaAudio.INPUT_EVENTS.forEach(function(name) {
        window.removeEventListener(name, audio.onInput, true);
      });
    },
  },

  zarnova_audio_open__deps: ['$Zarnova', '$ZarnovaAudio'],
  zarnova_audio_open: function(mixRate, channels) {
    if (typeof AudioContext === 'undefined' || typeof OfflineAudioContext === 'undefined') return 0;
    // The sounds were decoded ahead at this rate (zarnova_predecode_audio):
    // a browser that cannot decode at it has no sound for the game.
    try {
      new OfflineAudioContext(1, 1, mixRate);
    } catch (error) {
      return 0;
    }
    var audio = {
      rate: mixRate,
      channels: channels,
      volume: 255,
      context: null,
      master: null,
      allowed: false,
      // A pause holds the context suspended; input does not resume it.
      held: false,
      failed: false,
      buffers: [],
      playing: [],
    };
    // Kept listening: a context the browser suspended later resumes at the
    // next key press too.
    audio.onInput = function() { ZarnovaAudio.start(audio); };
    ZarnovaAudio.INPUT_EVENTS.forEach(function(name) {
      window.addEventListener(name, audio.onInput, true);
    });
    Zarnova.afterFirstFrame = function() {
      if (Zarnova.audio === audio && !audio.context && !audio.failed) ZarnovaAudio.make(audio);
    };
    Zarnova.audio = audio;
    var sound = Zarnova.stats()['sound'];
    sound['started'] = 0;
    sound['dropped'] = 0;
    sound['state'] = function() { return 'not made yet'; };
    return 1;
  },

  zarnova_audio_set_volume__deps: ['$Zarnova'],
  zarnova_audio_set_volume: function(volume) {
    var audio = Zarnova.audio;
    if (!audio) return;
    audio.volume = volume;
    if (audio.master) audio.master.gain.value = volume / 255;
    Zarnova.stats()['sound']['volume'] = volume;
  },

  // Starts decoding WAV or MP3 bytes into a buffer at the game's rate, by an
  // offline context of its own: start-up's sounds are decoded before the
  // library opens.
  zarnova_predecode_audio__deps: ['$Zarnova'],
  zarnova_predecode_audio: function(pathPtr, dataPtr, size, mixRate) {
    var path = UTF8ToString(pathPtr);
    var decoding;
    try {
      var decoder = new OfflineAudioContext(1, 1, mixRate);
      decoding = decoder.decodeAudioData(HEAPU8.slice(dataPtr, dataPtr + size).buffer);
    } catch (error) {
      decoding = Promise.reject(error);
    }
    Zarnova.ahead(Zarnova.sounds, path, decoding.then(function(buffer) {
      return {buffer: buffer};
    }));
  },

  // The sound decoded ahead for path, kept by the library: its handle, or -1
  // with the reason.
  zarnova_audio_decoded__deps: ['$Zarnova'],
  zarnova_audio_decoded: function(pathPtr, reasonPtr, reasonSize) {
    var audio = Zarnova.audio;
    if (!audio) return -1;
    try {
      var buffer = Zarnova.take(Zarnova.sounds, UTF8ToString(pathPtr))['buffer'];
      audio.buffers.push(buffer);
      return audio.buffers.length - 1;
    } catch (error) {
      Zarnova.setReason(
          'the browser cannot decode it (' + error.message + ')', reasonPtr, reasonSize);
      return -1;
    }
  },

  // A pause: the context stops where it is (held 1) and goes on (held 0).
  zarnova_audio_hold__deps: ['$Zarnova'],
  zarnova_audio_hold: function(held) {
    var audio = Zarnova.audio;
    if (!audio) return;
    audio.held = held !== 0;
    if (!audio.context) return;
    if (audio.held) {
      audio.context.suspend().catch(function() {});
    } else if (audio.allowed) {
      audio.context.resume().catch(function() {});
    }
  },

  // Starts a sample on a free channel; with every channel busy (or before the
  // first key press) it is dropped. 1 when it started.
  zarnova_audio_play__deps: ['$Zarnova'],
  zarnova_audio_play: function(handle) {
    var audio = Zarnova.audio;
    var buffer = audio && audio.buffers[handle];
    if (!buffer) return 0;
    var sound = Zarnova.stats()['sound'];
    if (!audio.allowed || audio.playing.length >= audio.channels) {
      sound['dropped']++;
      return 0;
    }
    var source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.master);
    var playing = {source: source, handle: handle};
    audio.playing.push(playing);
    source.onended = function() {
      var at = audio.playing.indexOf(playing);
      if (at >= 0) audio.playing.splice(at, 1);
      source.disconnect();
    };
    source.start();
    sound['started']++;
    return 1;
  },

  // Stops the sample where it plays and forgets it.
  zarnova_audio_free__deps: ['$Zarnova'],
  zarnova_audio_free: function(handle) {
    var audio = Zarnova.audio;
    if (!audio || !audio.buffers[handle]) return;
    audio.playing.filter(function(p) { return p.handle === handle; })
        .forEach(function(p) { p.source.stop(); });
    audio.playing = audio.playing.filter(function(p) { return p.handle !== handle; });
    audio.buffers[handle] = null;
  },

  zarnova_audio_close__deps: ['$Zarnova', '$ZarnovaAudio'],
  zarnova_audio_close: function() {
    var audio = Zarnova.audio;
    if (!audio) return;
    audio.playing.forEach(function(p) { p.source.stop(); });
    ZarnovaAudio.stopListening(audio);
    if (audio.context) audio.context.close().catch(function() {});
    Zarnova.audio = null;
    Zarnova.stats()['sound']['state'] = function() { return 'closed'; };
  },

  // A line under the picture: a demo has been replayed, the game cannot run.
  zarnova_page_note__deps: ['$Zarnova'],
  zarnova_page_note: function(textPtr) {
    var page = Zarnova.page();
    if (page) page['showNote'](UTF8ToString(textPtr));
  },

  // What a replayed demo came to, for whoever drives the page:
  // window.zarnovaDemoResult = {passes: N, hash: "16 hex digits"}, or
  // {error: "why"} when the demo could not be replayed.
  zarnova_demo_result: function(passes, hashPtr, errorPtr) {
    window['zarnovaDemoResult'] = errorPtr ? {'error': UTF8ToString(errorPtr)} :
                                             {'passes': passes, 'hash': UTF8ToString(hashPtr)};
  },
});
