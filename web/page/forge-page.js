// The page around the game: checks that the browser can draw it, shows the download's progress,
// starts the module with the options the address asks for, and registers the service worker
// that keeps the game playable offline after the first visit.
//
// Options from the address (only these, and only in these forms): ?trace prints the game's
// phase changes to the console; ?steps=N runs N fixed steps per animation frame (tests);
// ?verbose prints debug lines.
(function() {
  'use strict';
  var canvas = document.getElementById('forge-canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('bar-fill');
  var status = document.getElementById('status');

  function showProblem(text) {
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').style.display = 'flex';
    loading.classList.add('gone');
  }

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  function argumentsFromAddress() {
    var query = new URLSearchParams(window.location.search);
    var args = [];
    if (query.has('trace')) args.push('--trace');
    if (query.has('verbose')) args.push('--verbose');
    var steps = query.get('steps');
    if (steps !== null && /^[1-9][0-9]?$/.test(steps)) args.push('--steps-per-frame', steps);
    return args;
  }

  if (!hasWebGl2()) {
    showProblem('Forgeworks needs WebGL 2, which this browser does not offer (or has switched off). ' +
                'Try a recent Chrome, Firefox or Safari, and check that hardware acceleration is on.');
    return;
  }

  window.forgeTimings = {firstFrame: 0};
  window.forgeStats = function() { return JSON.parse(Module.ccall('ForgeWebStats', 'string', [], [])); };
  window.forgeInterface = function() { return Module.ccall('ForgeWebInterface', 'string', [], []); };

  var Module = window.Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    print: function(line) { console.log(line); },
    // The game's errors are errors on the console; its warnings stay warnings.
    printErr: function(line) {
      if (/^(error|forge): /.test(line)) console.error(line);
      else console.warn(line);
    },
    // The packed data reports its download as "... (done/total)".
    setStatus: function(text) {
      var progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (progress) {
        var share = Number(progress[1]) / Math.max(1, Number(progress[2]));
        fill.style.width = Math.round(share * 100) + '%';
        status.textContent = 'Loading… ' + Math.round(share * 100) + ' %';
      } else if (text) {
        status.textContent = 'Starting…';
      }
    },
    onFirstFrame: function() {
      window.forgeTimings.firstFrame = performance.now();
      fill.style.width = '100%';
      loading.classList.add('gone');
      canvas.focus();
    },
    onProblem: function(text) { showProblem('The game stopped: ' + text); },
    onAbort: function(what) { showProblem('The game could not start (' + what + ').'); },
  };

  var script = document.createElement('script');
  script.src = 'forge.js';
  script.onerror = function() { showProblem('The game could not be downloaded. Check the connection and reload the page.'); };
  document.body.appendChild(script);

  // Offline after the first visit. Service workers need a secure origin (https, or this machine).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('service-worker.js').catch(function(error) {
        console.warn('the game will not play offline: ' + error.message);
      });
    });
  }
})();
