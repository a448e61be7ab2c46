// The page around the program: it gives the program its drawing area (the page's size in
// device pixels), drives its ticks with timers, hands it the keys, shows what it draws, asks
// its questions in a form, shows its notices and messages, downloads what it saves, and reads
// a dropped or chosen info text. Everything the program does is the program's own C++ (the
// module OrbiskopModule); this script only carries events and pixels across. The main thread
// never waits: a step's wait is a timer, a question is a promise.
'use strict';

(function () {
  const element = (id) => document.getElementById(id);
  const picture = element('picture');
  // Desynchronized: the picture's changes go to the screen without waiting for the page's own
  // frame (a canvas that changes a little every step costs the browser less that way).
  const drawing = picture.getContext('2d', { alpha: false, desynchronized: true });

  let program = null;   // the module instance
  let texts = {};       // the page's texts in the language of the run, from the program
  let ended = false;
  let pictureWidth = 0, pictureHeight = 0, zoom = 1;

  // What the tests and the benchmark read: how many ticks and steps ran, and what is open.
  const state = window.orbiskop = {
    ready: false, ticks: 0, questionOpen: false, ended: false, downloads: [], error: null,
    firstQuestionAt: 0, exporting: false,
    steps: () => (program ? program.ccall('WebStepCount', 'number', [], []) : 0),
    stepDelay: () => (program ? program.ccall('WebStepDelay', 'number', [], []) : 0),
    singleStep: () => (program ? program.ccall('WebSingleStepOn', 'number', [], []) === 1 : false),
    textRows: () => program.ccall('WebTextRows', 'number', [], []),
    areaPixels: () => program.ccall('WebAreaPixels', 'number', [], []),
    timeSnapshot: (repeat) => program.ccall('WebTimeSnapshot', 'number', ['number'], [repeat]),
  };

  function fail(error) {
    state.error = String(error && error.stack || error);
    console.error(error);
  }

  // --- the tick loop ---
  // A tick may open a question: the module's asynchronous call then returns a promise that
  // settles once the question is answered, and no other tick runs meanwhile.
  let inTick = false, timer = 0, due = 0, waitingForKey = false;

  function runTick() {
    timer = 0;
    if (ended || inTick || !program) return;
    inTick = true;
    waitingForKey = false;
    let result;
    try {
      result = program.ccall('WebTick', 'number', [], [], { async: true });
    } catch (error) {
      inTick = false;
      if (!ended) fail(error);
      return;
    }
    Promise.resolve(result).then((wait) => {
      inTick = false;
      state.ticks++;
      afterTick(wait);
    }, (error) => {
      inTick = false;
      // The program's immediate termination (Ctrl+C reaching it) ends the run as the page's own.
      if (error && error.name === 'ExitStatus') end();
      else if (!ended) fail(error);
    });
  }

  // wait: milliseconds until the next tick, or -1 while only a key can change anything.
  function afterTick(wait) {
    if (ended) return;
    if (wait < 0) { waitingForKey = true; return; }
    const now = performance.now();
    // Counted from when the last wait should have ended, so that timers a millisecond late do
    // not add up over the steps; after a longer hold-up (a question, a hidden page) afresh.
    due = now - due <= wait ? due + wait : now + wait;
    timer = setTimeout(runTick, Math.max(0, due - now));
  }

  function wake() {
    if (waitingForKey && !inTick && !timer) {
      due = performance.now();
      timer = setTimeout(runTick, 0);
    }
  }

  // --- pixels ---
  // The program keeps an RGBA copy of its canvas in its memory and names the rectangles of it
  // that changed; the copy is wrapped once (again only when the memory has grown).
  let shownImage = null, shownAddress = 0, shownBuffer = null;
  function show(address, pictureRowWidth, x, y, width, height) {
    const buffer = program.HEAPU8.buffer;
    if (!shownImage || shownAddress !== address || shownBuffer !== buffer || shownImage.width !== pictureRowWidth) {
      const rows = pictureHeight || (y + height);
      shownImage = new ImageData(new Uint8ClampedArray(buffer, address, pictureRowWidth * rows * 4), pictureRowWidth, rows);
      shownAddress = address;
      shownBuffer = buffer;
    }
    drawing.putImageData(shownImage, 0, 0, x, y, width, height);
  }

  // The drawing area: the page in device pixels, each picture pixel zoom x zoom of them.
  function deviceSize() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio)];
  }

  function setPictureSize(width, height, pictureZoom) {
    pictureWidth = width; pictureHeight = height; zoom = pictureZoom;
    picture.width = width; picture.height = height;
    fitPicture();
  }

  // The picture keeps the size the run started with, each of its pixels zoom x zoom device
  // pixels; when the page changes its size later (full screen, a turned tablet), it is scaled
  // to fit the page instead, its pixels kept square and sharp.
  function fitPicture() {
    if (!pictureWidth) return;
    const ratio = window.devicePixelRatio || 1;
    const width = pictureWidth * zoom / ratio, height = pictureHeight * zoom / ratio;
    const [pageWidth, pageHeight] = deviceSize();
    const exact = Math.abs(pageWidth - pictureWidth * zoom) < zoom && Math.abs(pageHeight - pictureHeight * zoom) < zoom;
    const scale = exact ? 1 : Math.min(window.innerWidth / width, window.innerHeight / height);
    picture.style.width = (width * scale) + 'px';
    picture.style.height = (height * scale) + 'px';
    picture.style.left = ((window.innerWidth - width * scale) / 2) + 'px';
    picture.style.top = exact ? '0px' : ((window.innerHeight - height * scale) / 2) + 'px';
    // Sharp pixels are asked for only where the picture is scaled: at one device pixel per
    // picture pixel they look the same, and Firefox then draws every step's changes at half the
    // cost (side by side with the benchmark's anchor).
    picture.classList.toggle('scaled', !exact || zoom !== 1 || ratio !== 1);
  }
  window.addEventListener('resize', fitPicture);

  // --- text ---
  // A line of text as the canvas takes it: one byte per pixel, 1 where the glyphs cover at
  // least half of the pixel, so every text pixel is the text color or the background.
  const textCanvas = document.createElement('canvas');
  const textDrawing = textCanvas.getContext('2d', { willReadFrequently: true });
  const monospace = '"Liberation Mono", "DejaVu Sans Mono", "Cousine", "Courier New", Courier, monospace';
  const sansSerif = '"Liberation Sans", "DejaVu Sans", Arial, Helvetica, sans-serif';

  function fontOf(pixelHeight, bold, fixedPitch) {
    return (bold ? 'bold ' : '') + pixelHeight + 'px ' + (fixedPitch ? monospace : sansSerif);
  }

  // [advance width, cell height, ascent] of text in the font.
  function measure(text, pixelHeight, bold, fixedPitch) {
    textDrawing.font = fontOf(pixelHeight, bold, fixedPitch);
    const metrics = textDrawing.measureText(text || 'T');
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent ?? pixelHeight * 0.8);
    const descent = Math.ceil(metrics.fontBoundingBoxDescent ?? pixelHeight * 0.25);
    return [text ? Math.round(metrics.width) : 0, ascent + descent, ascent];
  }

  // Writes the mask of text (width x height bytes) at address; returns nothing.
  function rasterise(text, pixelHeight, bold, fixedPitch, address, width, height, ascent) {
    if (width <= 0 || height <= 0) return;
    if (textCanvas.width < width || textCanvas.height < height) {
      textCanvas.width = Math.max(textCanvas.width, width);
      textCanvas.height = Math.max(textCanvas.height, height);
    }
    textDrawing.clearRect(0, 0, width, height);
    textDrawing.font = fontOf(pixelHeight, bold, fixedPitch);
    textDrawing.fillStyle = '#000';
    textDrawing.textBaseline = 'alphabetic';
    textDrawing.fillText(text, 0, ascent);
    const rgba = textDrawing.getImageData(0, 0, width, height).data;
    const mask = program.HEAPU8;
    for (let i = 0, n = width * height; i < n; i++) mask[address + i] = rgba[4 * i + 3] >= 128 ? 1 : 0;
  }

  // --- notices ---
  const notice = element('notice');
  let noticeTimer = 0;
  const noticeMilliseconds = 2000;
  function showNotice(text, timed) {
    clearTimeout(noticeTimer);
    notice.textContent = text;
    notice.style.fontSize = Math.max(12, Math.round(window.innerHeight * 0.03)) + 'px';
    notice.hidden = false;
    if (timed) noticeTimer = setTimeout(() => { notice.hidden = true; }, noticeMilliseconds);
  }
  function hideNotice() { clearTimeout(noticeTimer); notice.hidden = true; }

  // --- the question ---
  const form = element('question'), answer = element('answer');
  let answerQuestion = null;

  function ask(prompt, preset) {
    return new Promise((resolve) => {
      element('prompt').textContent = prompt;
      answer.value = preset;
      form.hidden = false;
      state.questionOpen = true;
      if (!state.firstQuestionAt) state.firstQuestionAt = performance.now();
      answerQuestion = (text) => {
        answerQuestion = null;
        form.hidden = true;
        state.questionOpen = false;
        resolve(text);
      };
      answer.focus();
      answer.select();
    });
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (answerQuestion) answerQuestion(answer.value);
  });
  element('cancel').addEventListener('click', () => end());
  answer.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') { event.preventDefault(); end(); }
  });

  // --- message boxes ---
  const message = element('message');
  let closeMessage = null;
  function showMessage(text) {
    return new Promise((resolve) => {
      element('messagetext').textContent = text;
      message.hidden = false;
      closeMessage = () => { message.hidden = true; closeMessage = null; resolve(); };
      element('messageok').focus();
    });
  }
  element('messageok').addEventListener('click', () => closeMessage && closeMessage());

  // --- the end of the run ---
  function end() {
    if (ended) return;
    ended = true;
    state.ended = true;
    clearTimeout(timer);
    form.hidden = true;
    message.hidden = true;
    hideNotice();
    element('controls').hidden = true;
    element('endedtitle').textContent = texts.endedTitle || '';
    element('endedtext').textContent = texts.endedText || '';
    element('restart').textContent = texts.restart || '';
    element('ended').hidden = false;
    element('restart').focus();
  }
  element('restart').addEventListener('click', () => window.location.reload());

  // --- files ---
  function download(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    state.downloads.push(name);
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function takeInfoText(file) {
    if (!file || !program) return;
    file.arrayBuffer().then((buffer) => {
      const bytes = new Uint8Array(buffer);
      const address = program._malloc(Math.max(1, bytes.length));
      program.HEAPU8.set(bytes, address);
      program.ccall('WebInfoText', null, ['number', 'number'], [address, bytes.length]);
      program._free(address);
    }, fail);
  }
  const chooser = element('infofile');
  chooser.addEventListener('change', () => { takeInfoText(chooser.files[0]); chooser.value = ''; });
  const dropMark = element('drop');
  document.addEventListener('dragover', (event) => { event.preventDefault(); dropMark.hidden = false; });
  document.addEventListener('dragleave', () => { dropMark.hidden = true; });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    dropMark.hidden = true;
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (file) takeInfoText(file);
  });

  // --- keys ---
  // The key-down event as the desktop's window takes it: the virtual-key number (the same as
  // the browser's keyCode) with Shift, Ctrl and Alt, then the key's character, if any.
  const shiftFlag = 1, ctrlFlag = 2, altFlag = 4;
  const controlCharacters = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };

  function keyCharacter(event) {
    if (event.altKey && !event.ctrlKey) return 0;  // a menu shortcut, not typing
    if (event.key.length === 1) {
      const code = event.key.codePointAt(0);
      if (event.ctrlKey && /^[a-zA-Z]$/.test(event.key)) return code & 0x1f;
      return code;
    }
    return controlCharacters[event.key] || 0;
  }

  function sendKey(keyCode, shift, character) {
    if (ended || !program) return;
    program.ccall('WebKey', null, ['number', 'number', 'number'], [keyCode, shift, character]);
    wake();
  }

  document.addEventListener('keydown', (event) => {
    if (ended || !program) return;
    const shift = (event.shiftKey ? shiftFlag : 0) | (event.ctrlKey ? ctrlFlag : 0) | (event.altKey ? altFlag : 0);
    // Ctrl+C ends the run from the question and the message box too, as on the desktop.
    if (shift === ctrlFlag && event.keyCode === 67) { event.preventDefault(); end(); return; }
    if (!form.hidden || !message.hidden) {
      if (!message.hidden && (event.key === 'Escape' || event.key === 'Enter')) {
        event.preventDefault();
        closeMessage && closeMessage();
      }
      return;  // the form's own keys
    }
    if (event.key === 'F5' || (event.ctrlKey && (event.key === 'r' || event.key === 'R'))) return;
    if (event.key === 'F11') return;
    event.preventDefault();
    sendKey(event.keyCode, shift, keyCharacter(event));
    showControls();
  });

  // --- the controls over the picture ---
  // Shown while a finger or the mouse moves, faded out after a while of rest, and then taken
  // off the page: a layer over the picture, even a transparent one, costs the browser work on
  // every step.
  const controls = element('controls');
  let idleTimer = 0, goneTimer = 0;
  function showControls() {
    if (ended) return;
    clearTimeout(idleTimer);
    clearTimeout(goneTimer);
    controls.hidden = false;
    requestAnimationFrame(() => controls.classList.remove('idle'));
    idleTimer = setTimeout(() => {
      controls.classList.add('idle');
      goneTimer = setTimeout(() => { controls.hidden = true; }, 700);
    }, 3000);
  }
  document.addEventListener('pointermove', showControls);
  document.addEventListener('pointerdown', showControls);

  // Each control is the key it stands for; the single step turns single steps on, and once
  // they are on, makes one step (any key does).
  const controlKeys = {
    pause: () => sendKey(80, 0, 'p'.charCodeAt(0)),
    step: () => {
      if (program && program.ccall('WebSingleStepOn', 'number', [], [])) sendKey(32, 0, 32);
      else sendKey(69, 0, 'e'.charCodeAt(0));
    },
    slower: () => sendKey(37, 0, 0),
    faster: () => sendKey(39, 0, 0),
    save: () => sendKey(83, 0, 's'.charCodeAt(0)),
    newinput: () => sendKey(27, 0, 27),
    infotext: () => chooser.click(),
    animation: () => exportAnimation(),
    fullscreen: () => {
      const root = document.documentElement;
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        const request = root.requestFullscreen || root.webkitRequestFullscreen;
        if (request) Promise.resolve(request.call(root)).catch(() => {});
      }
    },
  };
  for (const [id, action] of Object.entries(controlKeys)) {
    const button = element(id);
    button.addEventListener('click', (event) => { event.preventDefault(); action(); button.blur(); });
  }

  // --- the animation export ---
  // A second instance of the same program makes the animation, a few steps at a time between
  // the page's own events, so that the page goes on meanwhile.
  function exportAnimation() {
    if (state.exporting || ended || !program) return;
    state.exporting = true;
    const panel = element('progress'), bar = element('progressbar');
    element('progresstext').textContent = texts.animationProgress || '';
    bar.value = 0;
    panel.hidden = false;
    const finish = () => { state.exporting = false; panel.hidden = true; };
    const settings = program.ccall('WebAnimationSettings', 'string', [], []);
    // The same page but for its progress, which goes to the bar and lets the page's own
    // events run between the export's slices.
    const exportPage = Object.assign({}, page, {
      progress: (done) => new Promise((resolve) => { bar.value = done; setTimeout(resolve, 0); }),
    });
    OrbiskopModule({ page: exportPage, noInitialRun: true }).then((maker) =>
      maker.ccall('WebMakeAnimation', 'number', ['string'], [settings], { async: true }),
    ).then(finish, (error) => { finish(); fail(error); });
  }

  // --- start ---
  function languages() {
    return (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || '']).join(',');
  }

  function start(instance) {
    program = instance;
    texts = JSON.parse(program.ccall('WebTexts', 'string', ['string', 'string'], [window.location.search, languages()]));
    document.documentElement.lang = texts.language || 'de';
    for (const id of Object.keys(controlKeys)) {
      const name = texts['control_' + id] || id;
      element(id).setAttribute('aria-label', name);
      element(id).title = name;
    }
    element('ok').textContent = texts.ok || 'OK';
    element('cancel').textContent = texts.cancel || '';
    element('cancel').title = texts.cancelHint || '';
    const [width, height] = deviceSize();
    const scale = Math.max(1, Math.floor(window.devicePixelRatio || 1));
    const refusal = program.ccall('WebStart', 'string', ['number', 'number', 'number', 'string'],
      [width, height, scale, window.location.search]);
    if (refusal) {
      ended = true;
      state.ended = true;
      element('endedtitle').textContent = texts.refusedTitle || '';
      element('endedtext').textContent = refusal;
      element('restart').hidden = true;
      element('ended').hidden = false;
      state.ready = true;
      return;
    }
    controls.hidden = false;
    showControls();
    state.ready = true;
    due = performance.now();
    timer = setTimeout(runTick, 0);
  }

  // What the module calls on the page.
  const page = {
    setPictureSize, show, measure, rasterise, ask, showNotice, hideNotice, showMessage, download,
    end, progress: () => Promise.resolve(),
    active: () => document.visibilityState !== 'hidden',
  };

  // Ticks stop while the page is hidden, and go on from where they were when it is shown again.
  document.addEventListener('visibilitychange', () => { if (!document.hidden) wake(); });

  OrbiskopModule({ page, noInitialRun: true }).then(start, fail);
})();
