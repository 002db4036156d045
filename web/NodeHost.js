// Under node (the play scripts, headless), the game sees the host's folders at their own
// paths, the working folder and the environment as a native run does: input scripts and data
// folders are given as they are to the desktop build. Only /usr stays the packed one, so that
// the fonts are the build's own, as in a browser.
if (typeof process == 'object' && typeof process.versions == 'object' && typeof process.versions.node == 'string') {
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    var fs = require('fs');
    var skipped = ['dev', 'proc', 'sys', 'usr', 'forgeworks']; // forgeworks: the packed data
    fs.readdirSync('/').forEach(function(name) {
      var path = '/' + name;
      if (skipped.indexOf(name) >= 0) return;
      var stat;
      try { stat = fs.statSync(path); } catch (e) { return; }
      if (!stat.isDirectory()) return;
      try {
        if (FS.analyzePath(path).exists) {
          if (FS.isMountpoint(FS.lookupPath(path).node)) return;
        } else {
          FS.mkdir(path);
        }
        FS.mount(NODEFS, {root: path}, path);
      } catch (e) {
        // A folder node cannot read stays out of sight, as it would natively.
      }
    });
    FS.chdir(process.cwd());
    for (var key in process.env) ENV[key] = process.env[key];
  });
}
