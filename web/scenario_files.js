// "Открыть сценарий" and "Сохранить сценарий": the grid, its prices and
// settings in a .kitchenplan file, the same file the desktop program and the
// batch open. The core reads and writes the file; here it is only carried:
// picked or dropped in, downloaded out.

const TYPE = 'application/x-kitchenplan';
// Read at most: far more than any file the core opens, so that the core
// still says a file is too long, without a huge one read whole.
const READ_AT_MOST = 16 << 20;

// Hands `content` to the browser as a download named `name`.
export function download(content, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([content], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  // After the download has taken the bytes.
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// `core` reads and writes the files (core.js), `words` are the core's,
// `read()` gives the page's state, `apply(state, { name, note })` fills the
// page with a file's, `say(text)` tells the user, as plain text.
// A scenario file (a File or Blob with a name) as the core reads it:
// { name, note, state } or { error } naming the file and what is wrong.
export async function readScenarioFile(core, file) {
  let bytes;
  try {
    bytes = new Uint8Array(await file.slice(0, READ_AT_MOST).arrayBuffer());
  } catch (error) {
    return { error: `Сценарий «${file.name}» не открыт: ${error.message}` };
  }
  return core.readScenario(bytes, file.name);
}

export class ScenarioFiles {
  constructor({ core, words, read, apply, say }) {
    this.core = core;
    this.words = words;
    this.read = read;
    this.apply = apply;
    this.say = say;
    // The last file opened: its name is offered again when saving, and its
    // name and note, which the page does not show, are kept.
    this.opened = null;
    const picker = document.getElementById('scenario-file');
    const open = document.getElementById('scenario-open');
    const save = document.getElementById('scenario-save');
    open.addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => {
      const [file] = picker.files;
      // The same file picked again is a change too.
      picker.value = '';
      if (file) this.open(file);
    });
    save.addEventListener('click', () => this.save());
    // The window's words for the same commands.
    open.textContent = words.openScenario;
    save.textContent = words.saveScenario;
    this.wireDrop();
    open.disabled = false;
    save.disabled = false;
  }

  // A file dropped anywhere on the page opens as if picked; the page shows
  // where it may be dropped while one is dragged over it.
  wireDrop() {
    const carriesFiles = (event) => Array.from(event.dataTransfer?.types ?? []).includes('Files');
    let depth = 0;
    addEventListener('dragenter', (event) => {
      if (!carriesFiles(event)) return;
      depth += 1;
      document.body.classList.add('dropping');
    });
    addEventListener('dragleave', (event) => {
      if (!carriesFiles(event)) return;
      depth = Math.max(0, depth - 1);
      if (depth === 0) document.body.classList.remove('dropping');
    });
    addEventListener('dragover', (event) => {
      if (!carriesFiles(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    });
    addEventListener('drop', (event) => {
      if (!carriesFiles(event)) return;
      // Never let the browser open the file in place of the page.
      event.preventDefault();
      depth = 0;
      document.body.classList.remove('dropping');
      const [file] = event.dataTransfer.files;
      if (file) this.open(file);
    });
  }

  // Opens `file` (a File or Blob with a name): the grid is filled as if
  // typed, or, if the core refuses the file, nothing changes and the
  // message names the file and what is wrong.
  async open(file) {
    const result = await readScenarioFile(this.core, file);
    if (result.error !== undefined) {
      this.say(result.error);
      return false;
    }
    this.opened = { fileName: file.name, name: result.name, note: result.note };
    this.apply(result.state, { name: result.name, note: result.note });
    this.say(`${this.words.scenarioOpened}${file.name}`, false);
    return true;
  }

  // The page's state as a file, downloaded; one that would not open again
  // (a price, the percentage or an end of the curve's range not valid) is
  // not written, and the message says why.
  save() {
    const written = this.core.writeScenario(this.read(), this.opened ?? {});
    if (written.error !== undefined) {
      this.say(`Сценарий не сохранён: ${written.error}`);
      return false;
    }
    download(written.text, this.opened?.fileName ?? `${this.words.scenarioDefaultName}.kitchenplan`, TYPE);
    this.say('');
    return true;
  }
}
