// The window's grid with a spreadsheet user's habits: Tab and the arrow keys
// move between cells, Shift with an arrow (or a drag) selects a block,
// Ctrl+C copies it (TAB between cells, a line break after each row), a
// pasted block fills the cells from the current one to the right and down,
// Delete empties the selected cells.
//
// The texts live here, not in the inputs: an input drops line breaks from
// what it is given, and a cell must hold exactly what was put into it.

const ROWS = 4;
const COLUMNS = 2;

// Cells go to the core column by column: kitchens A's four rows, then B's.
const indexOf = (row, column) => column * ROWS + row;

// A block is what a spreadsheet puts on the clipboard: a TAB or a line break.
const isBlock = (text) => text.includes('\t') || text.includes('\n');

export class Grid {
  // `onChange` is told after every change of any text.
  constructor(table, onChange) {
    this.table = table;
    this.onChange = onChange;
    this.inputs = [];
    for (const input of table.querySelectorAll('input[data-cell]')) {
      this.inputs[Number(input.dataset.cell)] = input;
    }
    this.texts = this.inputs.map((input) => input.value);
    this.anchor = { row: 0, column: 0 }; // where a selection starts
    this.current = { row: 0, column: 0 }; // where it ends: the focused cell
    this.dragging = false; // a drag over the cells selects them
    this.extending = false; // a click with Shift extends the selection
    this.selectOnClick = false; // the click under way arrived in a cell

    table.addEventListener('input', (event) => this.onInput(event));
    table.addEventListener('keydown', (event) => this.onKeyDown(event));
    table.addEventListener('paste', (event) => this.onPaste(event));
    table.addEventListener('copy', (event) => this.onCopy(event));
    table.addEventListener('focusin', (event) => this.onFocus(event));
    table.addEventListener('pointerdown', (event) => this.onPointerDown(event));
    table.addEventListener('click', (event) => this.onClick(event));
    table.addEventListener('pointerover', (event) => this.onPointerOver(event));
    document.addEventListener('pointerup', () => {
      this.dragging = false;
      this.extending = false;
    });
  }

  // The eight texts, column by column.
  values() {
    return this.texts.slice();
  }

  // Puts texts into the cells (column by column), as a paste would.
  setValues(texts) {
    texts.forEach((text, i) => this.setText(i, String(text)));
    this.onChange();
  }

  setText(index, text) {
    this.texts[index] = text;
    this.inputs[index].value = text;
  }

  focusCurrent() {
    this.inputFor(this.current).focus();
  }

  inputFor({ row, column }) {
    return this.inputs[indexOf(row, column)];
  }

  positionOf(input) {
    const index = Number(input.dataset.cell);
    return { row: index % ROWS, column: Math.floor(index / ROWS) };
  }

  cellOf(target) {
    const td = target.closest('td');
    const input = td && td.querySelector('input[data-cell]');
    return input ? this.positionOf(input) : null;
  }

  // The selected block, top-left to bottom-right.
  block() {
    return {
      top: Math.min(this.anchor.row, this.current.row),
      bottom: Math.max(this.anchor.row, this.current.row),
      left: Math.min(this.anchor.column, this.current.column),
      right: Math.max(this.anchor.column, this.current.column),
    };
  }

  isMultiple() {
    const b = this.block();
    return b.top !== b.bottom || b.left !== b.right;
  }

  select(anchor, current) {
    this.anchor = { ...anchor };
    this.current = { ...current };
    const b = this.block();
    const many = this.isMultiple();
    for (let row = 0; row < ROWS; ++row) {
      for (let column = 0; column < COLUMNS; ++column) {
        const inside = many && row >= b.top && row <= b.bottom && column >= b.left && column <= b.right;
        const input = this.inputFor({ row, column });
        // The cell, a grid's cell, is announced as selected; its text
        // field could not be.
        input.parentElement.classList.toggle('selected', inside);
        input.parentElement.setAttribute('aria-selected', String(inside));
      }
    }
  }

  // Moves to a cell as a spreadsheet does: its whole text selected, so that
  // typing replaces it.
  moveTo(position, extend) {
    const row = Math.max(0, Math.min(ROWS - 1, position.row));
    const column = Math.max(0, Math.min(COLUMNS - 1, position.column));
    const target = { row, column };
    this.select(extend ? this.anchor : target, target);
    const input = this.inputFor(target);
    this.moving = true;
    input.focus();
    this.moving = false;
    input.select();
  }

  onFocus(event) {
    if (this.moving || this.dragging || !event.target.matches('input[data-cell]')) return;
    const at = this.positionOf(event.target);
    // A click with Shift extends the selection to the cell it focuses.
    this.select(this.extending ? this.anchor : at, at);
    this.extending = false;
  }

  onInput(event) {
    const input = event.target;
    if (!input.matches('input[data-cell]')) return;
    this.texts[Number(input.dataset.cell)] = input.value;
    this.onChange();
  }

  onKeyDown(event) {
    const input = event.target;
    if (!input.matches('input[data-cell]') || event.altKey || event.metaKey) return;
    const at = this.positionOf(input);
    const text = input.value;
    const wholeSelected = input.selectionStart === 0 && input.selectionEnd === text.length;
    const caret = input.selectionStart === input.selectionEnd ? input.selectionStart : null;
    const step = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] }[event.key];
    if (step && !event.ctrlKey) {
      const vertical = step[1] === 0;
      // Left and right move the cursor in the text until it reaches its end,
      // or while the whole text is selected (as on arriving in a cell).
      const leaves =
        vertical || wholeSelected || (caret !== null && (step[1] < 0 ? caret === 0 : caret === text.length));
      if (!leaves) return;
      event.preventDefault();
      this.moveTo({ row: this.current.row + step[0], column: this.current.column + step[1] }, event.shiftKey);
      return;
    }
    if (event.key === 'Delete' && this.isMultiple()) {
      event.preventDefault();
      const b = this.block();
      for (let row = b.top; row <= b.bottom; ++row) {
        for (let column = b.left; column <= b.right; ++column) this.setText(indexOf(row, column), '');
      }
      this.onChange();
      return;
    }
    if (event.key === 'Escape' && this.isMultiple()) this.select(at, at);
  }

  onCopy(event) {
    const input = event.target;
    // A copy someone else has filled (the analysis's) is theirs.
    if (event.defaultPrevented || !input.matches('input[data-cell]')) return;
    // A part of one cell's text, selected, is copied as the browser does.
    const partial =
      input.selectionStart !== input.selectionEnd &&
      !(input.selectionStart === 0 && input.selectionEnd === input.value.length);
    if (!this.isMultiple() && partial) return;
    const b = this.block();
    let copied = '';
    for (let row = b.top; row <= b.bottom; ++row) {
      const cells = [];
      for (let column = b.left; column <= b.right; ++column) cells.push(this.texts[indexOf(row, column)]);
      copied += cells.join('\t') + '\n';
    }
    event.clipboardData.setData('text/plain', copied);
    event.preventDefault();
  }

  onPaste(event) {
    const input = event.target;
    if (!input.matches('input[data-cell]')) return;
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    // A single value goes in at the cursor, as in any text field.
    if (!isBlock(text)) return;
    event.preventDefault();
    this.pasteBlock(this.positionOf(input), text);
  }

  // Fills the cells from `start` to the right and down; what falls outside
  // the grid is dropped.
  pasteBlock(start, text) {
    // A spreadsheet ends the last row with a line break too; it opens no
    // row of its own.
    const lines = (text.endsWith('\n') ? text.slice(0, -1) : text).split('\n');
    let last = { ...start };
    for (let r = 0; r < lines.length && start.row + r < ROWS; ++r) {
      const line = lines[r].endsWith('\r') ? lines[r].slice(0, -1) : lines[r];
      const cells = line.split('\t');
      for (let c = 0; c < cells.length && start.column + c < COLUMNS; ++c) {
        const row = start.row + r;
        const column = start.column + c;
        this.setText(indexOf(row, column), cells[c]);
        last = { row: Math.max(last.row, row), column: Math.max(last.column, column) };
      }
    }
    // The block stays selected, the focus in the cell it was pasted into.
    this.select(last, start);
    this.onChange();
  }

  onPointerDown(event) {
    // A click into a cell not being edited selects its whole text, as the
    // window's grid and a spreadsheet do, so that typing replaces it; a
    // click into the cell being edited places the caret.
    this.selectOnClick = event.target.matches('input[data-cell]') && event.target !== document.activeElement;
    const at = this.cellOf(event.target);
    if (!at || event.button !== 0) return;
    if (event.shiftKey) {
      this.extending = true;
      this.select(this.anchor, at);
      return;
    }
    this.dragging = true;
    this.select(at, at);
  }

  // After the button is released: the browser places the caret on release.
  onClick(event) {
    const input = event.target;
    if (!this.selectOnClick || !input.matches('input[data-cell]')) return;
    this.selectOnClick = false;
    // Text selected by dragging within the cell stays as selected.
    if (input.selectionStart === input.selectionEnd) input.select();
  }

  onPointerOver(event) {
    if (!this.dragging) return;
    const at = this.cellOf(event.target);
    if (!at || (at.row === this.current.row && at.column === this.current.column)) return;
    this.select(this.anchor, at);
    // The focus follows, so that Ctrl+C and Delete act on the block.
    this.moving = true;
    this.inputFor(at).focus();
    this.moving = false;
  }
}
