// The program's side of the page (index.html): its command line from the page's address, the profile
// folder kept in the browser's IndexedDB, and the test hooks.
//
//   index.html?args=--seed%201            command-line options (URL-encoded, split at spaces)
//   index.html?script=FILE                plays the game script FILE (beside the page) in the page; when it
//                                         ends the title becomes "PASS" or "FAIL: <line>" and the page asks
//                                         the server for "result?PASS" / "result?FAIL <line>"
(function () {
  var params = new URLSearchParams(location.search);
  var args = ["--profile", "/profile"];
  // The window is the page: the game letterboxes its 16:9 picture into it.
  var w = Math.max(320, Math.floor(window.innerWidth) || 1280);
  var h = Math.max(180, Math.floor(window.innerHeight) || 720);
  args.push("--window-size", w + "x" + h);
  var extra = params.get("args");
  if (extra) args = args.concat(extra.trim().split(/\s+/).filter(function (a) { return a.length > 0; }));
  var script = params.get("script");
  var scriptPath = script ? "/scripts/" + script.split("/").pop() : null;
  if (scriptPath) args.push("--script", scriptPath);
  Module["arguments"] = args;

  // The last lines the program wrote to stderr: a failed script line is the last two.
  var recent = [];
  var printErr = Module["printErr"] || function (text) { console.error(text); };
  Module["printErr"] = function (text) {
    recent.push(String(text));
    if (recent.length > 2) recent.shift();
    printErr(text);
  };

  // The profile lives in memory while the game runs and is copied whole to IndexedDB every second (and
  // when the page is hidden or closed). A copy is one IndexedDB transaction over every changed file, so a
  // reload or a killed tab finds the files as they stood at one moment; SQLite then rolls back any
  // transaction that was open, as after a crash on the desktop.
  var saving = false, again = false, afterSave = [];
  function save(done) {
    if (done) afterSave.push(done);
    if (typeof FS === "undefined" || !FS.syncfs) return;
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.error("profile: cannot save to IndexedDB: " + err);
      if (again) { again = false; save(); return; }
      var waiting = afterSave; afterSave = [];
      waiting.forEach(function (f) { f(); });
    });
  }
  Module["bfSaveProfile"] = function () { save(); };

  function report(pass, line) {
    document.title = pass ? "PASS" : "FAIL: " + line;
    var query = pass ? "PASS" : "FAIL " + line;
    fetch("result?" + encodeURIComponent(query)).catch(function () {});
  }
  // Each drawn frame's work: from the display frame that let the program go on to its next wait.
  var shownAt = null, work = [], intervals = [], lastShown = null;
  Module["bfFrameShown"] = function () {
    shownAt = performance.now();
    if (lastShown !== null) intervals.push(shownAt - lastShown);
    lastShown = shownAt;
  };
  Module["bfFrameDone"] = function () { if (shownAt !== null) work.push(performance.now() - shownAt); };
  function frameReport() {
    if (work.length === 0) return "no frame was drawn";
    var sorted = work.slice().sort(function (a, b) { return a - b; });
    var mean = work.reduce(function (a, b) { return a + b; }, 0) / work.length;
    var shown = intervals.reduce(function (a, b) { return a + b; }, 0) / Math.max(1, intervals.length);
    return work.length + " frames drawn: work " + mean.toFixed(2) + " ms mean, " +
      sorted[Math.floor(0.95 * (sorted.length - 1))].toFixed(2) + " ms at the 95th percentile; shown every " +
      shown.toFixed(2) + " ms";
  }
  Module["bfFrameReport"] = frameReport;
  var headless = args.indexOf("--headless") >= 0;
  Module["bfScriptEnded"] = function (status) {
    console.log("frames: " + frameReport());
    var line = recent.map(function (s) { return s.trim(); }).join(" ") || "exit status " + status;
    // A script in the page is drawn frame by frame: one that ran without showing any did not wait for the
    // browser at all, whatever its lines said.
    if (status === 0 && !headless && work.length === 0) { status = 1; line = "the script ran without showing a frame"; }
    save(function () { report(status === 0, line); });
  };
  var onAbort = Module["onAbort"];
  Module["onAbort"] = function (what) {
    if (scriptPath) report(false, "the program stopped: " + what);
    if (onAbort) onAbort(what);
  };

  Module["preRun"] = (Module["preRun"] || []).concat([function () {
    // Only the frame loops wait for the browser (Browser::AwaitDisplay); SDL's own waits must not.
    ENV["SDL_EMSCRIPTEN_ASYNCIFY"] = "0";
    // ?renderer=software|opengles2 picks SDL's renderer (default: WebGL where the browser has it).
    if (params.get("renderer")) ENV["SDL_RENDER_DRIVER"] = params.get("renderer");
    FS.mkdir("/profile");
    FS.mount(IDBFS, {}, "/profile");
    addRunDependency("profile");
    FS.syncfs(true, function (err) {
      if (err) console.error("profile: cannot read from IndexedDB: " + err);
      removeRunDependency("profile");
      setInterval(save, 1000);
      window.addEventListener("pagehide", function () { save(); });
      document.addEventListener("visibilitychange", function () { if (document.hidden) save(); });
    });
    if (scriptPath) {
      addRunDependency("script");
      fetch(script).then(function (r) {
        if (!r.ok) throw new Error("HTTP " + r.status);
        return r.text();
      }).then(function (text) {
        FS.mkdir("/scripts");
        FS.writeFile(scriptPath, text);
        removeRunDependency("script");
      }).catch(function (e) {
        report(false, "cannot fetch the script " + script + ": " + e.message);
      });
    }
  }]);
})();
