// The browser side of the web platform and the Web Audio sound library: the
// canvas that shows the game's frames and its scaling to the page, the
// Fullscreen API, files fetched from the page's folder, the browser's own
// image decoder, and Web Audio. The game's rules stay in C++; these functions
// only reach what the browser owns.
//
// Module.zarnova holds what the page's tests read: when the first frame was
// shown and what the sound library has done.

mergeInto(LibraryManager.library, {
  $Zarnova: {
    canvas: null,
    context: null,
    audio: null,
    // Work that waits until the first frame is on the screen.
    afterFirstFrame: null,
    // Sharp whole-number scaling from this factor on, as in the desktop window.
    SHARP_SCALE_MIN: 2,
    WIDTH: 640,
    HEIGHT: 480,

    stats: function() {
      if (!Module['zarnova']) {
        Module['zarnova'] = {
          'firstFrameMs': -1,
          'framesShown': 0,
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

    // The picture in the page as in the desktop window: the largest
    // whole-number scale of 640 x 480 from 2x up, else the largest 4:3 box
    // that fits (smoothed unless exactly 1x), centred on black.
    fit: function() {
      var canvas = Zarnova.canvas;
      if (!canvas) return;
      var ratio = window.devicePixelRatio || 1;
      var outputWidth = Math.floor(window.innerWidth * ratio);
      var outputHeight = Math.floor(window.innerHeight * ratio);
      var whole = Math.min(
          Math.floor(outputWidth / Zarnova.WIDTH), Math.floor(outputHeight / Zarnova.HEIGHT));
      var width, height;
      if (whole >= Zarnova.SHARP_SCALE_MIN) {
        width = Zarnova.WIDTH * whole;
        height = Zarnova.HEIGHT * whole;
      } else {
        width = outputWidth;
        height = Math.floor(width * Zarnova.HEIGHT / Zarnova.WIDTH);
        if (height > outputHeight) {
          height = outputHeight;
          width = Math.floor(height * Zarnova.WIDTH / Zarnova.HEIGHT);
        }
      }
      var sharp = whole >= Zarnova.SHARP_SCALE_MIN ||
          (width === Zarnova.WIDTH && height === Zarnova.HEIGHT);
      var style = canvas.style;
      style.width = (width / ratio) + 'px';
      style.height = (height / ratio) + 'px';
      style.left = (Math.floor((outputWidth - width) / 2) / ratio) + 'px';
      style.top = (Math.floor((outputHeight - height) / 2) / ratio) + 'px';
      style.imageRendering = sharp ? 'pixelated' : 'auto';
    },

    setReason: function(
        reason, reasonPtr, reasonSize) { stringToUTF8(String(reason), reasonPtr, reasonSize); },

    // Files asked for ahead, by path: promises of their bytes.
    prefetched: {},

    // The most the page reads of one file: a demo file's own limit (the
    // game's pictures and sounds are far smaller).
    MAX_FILE_BYTES: 64 * 1024 * 1024,

    // Only files of the page's own site, and none larger than the limit: a
    // link to the page with ?demo= must not make it fetch from elsewhere or
    // swallow an endless download.
    fetchBytes: async function(path) {
      var url = new URL(path, document.baseURI);
      if (url.origin !== location.origin) throw new Error('not a file of this page\'s site');
      var response = await fetch(url, {credentials: 'same-origin'});
      if (new URL(response.url).origin !== location.origin)
        throw new Error('not a file of this page\'s site');
      if (!response.ok)
        throw new Error(('HTTP ' + response.status + ' ' + response.statusText).trim());
      var tooLarge = new Error('larger than any file of the game (over 64 MiB)');
      if (Number(response.headers.get('Content-Length')) > Zarnova.MAX_FILE_BYTES) throw tooLarge;
      var reader = response.body.getReader();
      var chunks = [];
      var total = 0;
      for (;;) {
        var part = await reader.read();
        if (part.done) break;
        total += part.value.length;
        if (total > Zarnova.MAX_FILE_BYTES) {
          reader.cancel();
          throw tooLarge;
        }
        chunks.push(part.value);
      }
      var bytes = new Uint8Array(total);
      var at = 0;
      for (var chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      return bytes;
    },

    // A copy of the bytes in the module's memory, which the caller frees.
    copyIn: function(bytes) {
      var pointer = _malloc(Math.max(bytes.length, 1));
      if (pointer) HEAPU8.set(bytes, pointer);
      return pointer;
    },
  },

  zarnova_canvas_open__deps: ['$Zarnova'],
  zarnova_canvas_open: function() {
    var canvas = document.getElementById('screen');
    var context = canvas && canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    canvas.width = Zarnova.WIDTH;
    canvas.height = Zarnova.HEIGHT;
    Zarnova.canvas = canvas;
    Zarnova.context = context;
    Zarnova.fit();
    window.addEventListener('resize', Zarnova.fit);
    document.addEventListener('fullscreenchange', Zarnova.fit);
    Zarnova.stats();
    return 1;
  },

  // Shows 640 x 480 pixels, four bytes each in the order R, G, B, A.
  zarnova_canvas_show__deps: ['$Zarnova'],
  zarnova_canvas_show: function(pixels) {
    if (!Zarnova.context) return;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, Zarnova.WIDTH * Zarnova.HEIGHT * 4);
    Zarnova.context.putImageData(new ImageData(bytes, Zarnova.WIDTH, Zarnova.HEIGHT), 0, 0);
    var stats = Zarnova.stats();
    if (stats['firstFrameMs'] < 0) {
      stats['firstFrameMs'] = performance.now();
      if (Zarnova.afterFirstFrame) setTimeout(Zarnova.afterFirstFrame, 0);
    }
    stats['framesShown']++;
  },

  // Only from inside a key handler: the browser grants full screen to a page
  // only while it handles the user's own input.
  zarnova_toggle_fullscreen: function() {
    var root = document.documentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
    } else if (root.requestFullscreen) {
      root.requestFullscreen({navigationUI: 'hide'}).catch(function(error) {
        err('zarnova: cannot switch to full screen: ' + error.message);
      });
    }
  },

  // Starts fetching a file the game will ask for soon, so that the files of
  // start-up come side by side rather than one after another.
  zarnova_prefetch__deps: ['$Zarnova'],
  zarnova_prefetch: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    var pending = Zarnova.fetchBytes(path);
    pending.catch(function() {});  // its failure is reported when it is asked for
    Zarnova.prefetched[path] = pending;
  },

  // The whole file at `path` (relative to the page), copied into the
  // module's memory; 0 with the reason when it cannot be had.
  zarnova_fetch_file__deps: ['$Zarnova', 'malloc'],
  zarnova_fetch_file: function(pathPtr, sizeOut, reasonPtr, reasonSize) {
    return Asyncify.handleAsync(async function() {
      var path = UTF8ToString(pathPtr);
      var pending = Zarnova.prefetched[path];
      delete Zarnova.prefetched[path];
      try {
        var bytes = await (pending || Zarnova.fetchBytes(path));
        var pointer = Zarnova.copyIn(bytes);
        if (!pointer) throw new Error('no memory for ' + bytes.length + ' bytes');
        HEAP32[sizeOut >> 2] = bytes.length;
        return pointer;
      } catch (error) {
        Zarnova.setReason(error.message || error, reasonPtr, reasonSize);
        return 0;
      }
    });
  },

  // Decodes an image file with the browser's decoder into R, G, B, A bytes,
  // colours as stored (no colour management, alpha not premultiplied).
  zarnova_decode_image__deps: ['$Zarnova', 'malloc'],
  zarnova_decode_image: function(dataPtr, size, type, widthOut, heightOut, reasonPtr, reasonSize) {
    return Asyncify.handleAsync(async function() {
      try {
        var blob = new Blob([HEAPU8.slice(dataPtr, dataPtr + size)], {type: UTF8ToString(type)});
        var bitmap =
            await createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
        var canvas = document.createElement('canvas');
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        var context = canvas.getContext('2d', {willReadFrequently: true});
        context.drawImage(bitmap, 0, 0);
        var pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        var pointer = Zarnova.copyIn(pixels);
        if (!pointer) throw new Error('no memory for the decoded pixels');
        HEAP32[widthOut >> 2] = bitmap.width;
        HEAP32[heightOut >> 2] = bitmap.height;
        bitmap.close();
        return pointer;
      } catch (error) {
        Zarnova.setReason(
            'the browser cannot decode it (' + (error.message || error) + ')', reasonPtr,
            reasonSize);
        return 0;
      }
    });
  },

  // ---- Web Audio. The samples are decoded at start-up by an offline context
  // at the game's rate. The context that plays them is made just after the
  // first frame is shown (making one holds the page up for a tenth of a
  // second or more: not before the first frame, and not in the middle of the
  // player's first key press, which the game would then miss), and browsers
  // let it sound only after the user's own input: effects are heard from the
  // page's first key press (or click) on, and dropped before it.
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
      if (audio.context.state === 'suspended') audio.context.resume().catch(function() {});
    },

    stopListening: function(audio) {
      window.removeEventListener('keydown', audio.onInput, true);
      window.removeEventListener('pointerdown', audio.onInput, true);
    },
  },

  zarnova_audio_open__deps: ['$Zarnova', '$ZarnovaAudio'],
  zarnova_audio_open: function(mixRate, channels) {
    if (typeof AudioContext === 'undefined' || typeof OfflineAudioContext === 'undefined') return 0;
    var decoder;
    try {
      decoder = new OfflineAudioContext(1, 1, mixRate);
    } catch (error) {
      return 0;
    }
    var audio = {
      rate: mixRate,
      channels: channels,
      volume: 255,
      decoder: decoder,
      context: null,
      master: null,
      allowed: false,
      failed: false,
      buffers: [],
      playing: [],
    };
    // Kept listening: a context the browser suspended later resumes at the
    // next key press too.
    audio.onInput = function() { ZarnovaAudio.start(audio); };
    window.addEventListener('keydown', audio.onInput, true);
    window.addEventListener('pointerdown', audio.onInput, true);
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

  // Decodes WAV or MP3 bytes into a buffer; its handle, or -1 with the reason.
  zarnova_audio_decode__deps: ['$Zarnova'],
  zarnova_audio_decode: function(dataPtr, size, reasonPtr, reasonSize) {
    return Asyncify.handleAsync(async function() {
      var audio = Zarnova.audio;
      if (!audio) return -1;
      try {
        var buffer =
            await audio.decoder.decodeAudioData(HEAPU8.slice(dataPtr, dataPtr + size).buffer);
        audio.buffers.push(buffer);
        return audio.buffers.length - 1;
      } catch (error) {
        Zarnova.setReason(
            'the browser cannot decode it (' + ((error && error.message) || error) + ')', reasonPtr,
            reasonSize);
        return -1;
      }
    });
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

  // A line under the picture: the game has ended, a demo has been replayed.
  zarnova_page_note: function(textPtr) {
    var note = document.getElementById('note');
    if (!note) return;
    note.textContent = UTF8ToString(textPtr);
    note.hidden = false;
  },

  // What a replayed demo came to, for whoever drives the page:
  // window.zarnovaDemoResult = {passes: N, hash: "16 hex digits"}, or
  // {error: "why"} when the demo could not be replayed.
  zarnova_demo_result: function(passes, hashPtr, errorPtr) {
    window['zarnovaDemoResult'] = errorPtr ? {'error': UTF8ToString(errorPtr)} :
                                             {'passes': passes, 'hash': UTF8ToString(hashPtr)};
  },
});
