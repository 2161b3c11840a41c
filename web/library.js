// The C++ side's calls into the page (declared in src/engine/web/WebBridge.h).
mergeInto(LibraryManager.library, {
  tellar_web_flush_store: function () {
    Module.tellarFlushStore();
  },

  tellar_web_speak: function (text, locale, flush) {
    if (typeof speechSynthesis === 'undefined') return;
    var said = UTF8ToString(text);
    var lang = UTF8ToString(locale) || 'en-US';
    if (flush) speechSynthesis.cancel();
    var utterance = new SpeechSynthesisUtterance(said);
    utterance.lang = lang;
    // The exact locale's voice, else one of the language; without either the browser picks by lang.
    var voices = speechSynthesis.getVoices();
    var norm = function (l) { return String(l).replace('_', '-').toLowerCase(); };
    var voice = voices.find(function (v) { return norm(v.lang) === norm(lang); }) ||
                voices.find(function (v) { return norm(v.lang).slice(0, 2) === norm(lang).slice(0, 2); });
    if (voice) utterance.voice = voice;
    speechSynthesis.speak(utterance);
  },

  tellar_web_stop_speaking: function () {
    if (typeof speechSynthesis !== 'undefined') speechSynthesis.cancel();
  },

  tellar_web_is_speaking: function () {
    return typeof speechSynthesis !== 'undefined' && (speechSynthesis.speaking || speechSynthesis.pending) ? 1 : 0;
  },

  tellar_web_ask_notifications: function () {
    if (typeof Notification === 'undefined' || Notification.permission !== 'default' || Module.tellarAskedToNotify) return;
    Module.tellarAskedToNotify = true;
    try { Notification.requestPermission(); } catch (e) { /* an old browser without the promise form */ }
  },

  tellar_web_notify: function (title, body) {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
    var t = UTF8ToString(title);
    var options = { body: UTF8ToString(body), icon: 'icon.svg', tag: 'tellarion-reminder' };
    try {
      new Notification(t, options);
    } catch (e) {
      // Phone browsers show notifications only through a service worker.
      if (!navigator.serviceWorker) return 0;
      navigator.serviceWorker.ready.then(function (r) { r.showNotification(t, options); });
    }
    return 1;
  },

  // SDL's audio needs these two from the runtime, and without them the page hangs at its first sound.
  tellar_web_first_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  tellar_web_first_frame: function () {
    if (Module.tellarFirstFrame) Module.tellarFirstFrame();
  },

  tellar_web_frame_done: function (ms) {
    var frames = Module.tellarFrameMs || (Module.tellarFrameMs = []);
    if (frames.length < 100000) frames.push(ms);
  },

  tellar_web_quit: function () {
    if (Module.tellarQuit) Module.tellarQuit();
  }
});
