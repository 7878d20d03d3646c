// The page's side of the game, run before the module starts: the switches
// from the address's query, the canvas, the store's IndexedDB folder, the
// first-gesture unlock of sound and tilt, and what the page tells tests
// (window.curbside).
'use strict';

var curbsidePage = (window.curbside = window.curbside || {
  state: 'loading',  // loading, running, ended
  exitStatus: null,
  log: [],
  firstFrameMs: null,
  sound: 'locked',
});

// ?level=1&autopilot -> --level=1 --autopilot; the store is always /data.
Module.arguments = (function () {
  var args = ['--data-dir=/data'];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    args.push(value === '' ? '--' + key : '--' + key + '=' + value);
  });
  return args;
})();
Module.canvas = document.getElementById('canvas');
Module.print = function (line) {
  curbsidePage.log.push(line);
  console.log(line);
};
Module.printErr = function (line) {
  curbsidePage.log.push(line);
  console.warn(line);
};

// Copies of the store's folder to IndexedDB, one at a time: a commit made
// while one is on its way is taken by the next. settled() resolves when
// every commit made so far is in IndexedDB.
Module.curbsideStore = {
  committed: 0,
  persisted: 0,
  copying: false,
  waiters: [],
  persist: function () {
    this.committed++;
    this.copyNext();
  },
  copyNext: function () {
    if (this.copying || this.persisted === this.committed) return;
    var store = this;
    var upTo = this.committed;
    this.copying = true;
    FS.syncfs(false, function (error) {
      store.copying = false;
      if (error) {
        console.warn('curbside: cannot save the store to IndexedDB: ' + error);
      } else {
        store.persisted = upTo;
      }
      store.wake();
      if (!error) store.copyNext();
    });
  },
  wake: function () {
    var store = this;
    this.waiters = this.waiters.filter(function (waiter) {
      if (store.persisted < waiter.upTo) return true;
      waiter.resolve();
      return false;
    });
  },
  settled: function () {
    var store = this;
    return new Promise(function (resolve) {
      store.waiters.push({ upTo: store.committed, resolve: resolve });
      store.wake();
    });
  },
};
curbsidePage.storeSettled = function () {
  return Module.curbsideStore.settled();
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('curbside-store');
  FS.syncfs(true, function (error) {
    if (error) console.warn('curbside: cannot read the store from IndexedDB: ' + error);
    removeRunDependency('curbside-store');
  });
});

Module.curbsideStarted = function () {
  curbsidePage.state = 'running';
  // Silent until the first gesture on every browser, not only on those
  // that enforce it: the same game everywhere.
  if (curbsidePage.sound === 'locked') {
    curbsideAudioContexts().forEach(function (context) {
      context.suspend();
    });
  }
  requestAnimationFrame(function () {
    curbsidePage.firstFrameMs = performance.now();
  });
  var loading = document.getElementById('loading');
  if (loading) loading.remove();
};
Module.curbsideEnded = function (status) {
  curbsidePage.state = 'ended';
  curbsidePage.exitStatus = status;
};
Module.setStatus = function (text) {
  var loading = document.getElementById('loading');
  if (loading && text) loading.textContent = text;
};

// A hidden page runs no frames, so the game hears of its pause only once it
// is shown again: the page itself quiets the sound meanwhile.
document.addEventListener('visibilitychange', function () {
  if (curbsidePage.sound !== 'unlocked') return;
  curbsideAudioContexts().forEach(function (context) {
    if (document.hidden) context.suspend();
    else context.resume();
  });
});

// Browsers keep sound off until the player touches the page or presses a
// key, and phones ask before they report the device's tilt: both are asked
// for on that first gesture.
// The page's sound outputs: the Web Audio contexts of emscripten's OpenAL.
function curbsideAudioContexts() {
  if (typeof AL === 'undefined' || !AL.contexts) return [];
  return Object.keys(AL.contexts)
    .map(function (id) {
      return AL.contexts[id] && AL.contexts[id].audioCtx;
    })
    .filter(Boolean);
}
curbsidePage.audioStates = function () {
  return curbsideAudioContexts().map(function (context) {
    return context.state;
  });
};

(function () {
  var events = ['pointerdown', 'touchend', 'keydown'];
  function unlock() {
    events.forEach(function (name) {
      window.removeEventListener(name, unlock, true);
    });
    curbsideAudioContexts().forEach(function (context) {
      if (context.state !== 'running') context.resume();
    });
    curbsidePage.sound = 'unlocked';
    var orientation = window.DeviceOrientationEvent;
    if (orientation && typeof orientation.requestPermission === 'function') {
      orientation.requestPermission().catch(function () {});
    }
  }
  events.forEach(function (name) {
    window.addEventListener(name, unlock, true);
  });
})();
