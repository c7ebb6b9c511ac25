// What a small window cuts, measured in the page: a field whose text (its
// value, else its hint; for a list, the chosen option) is wider than the
// room inside it, a field or a table heading that reaches past the window or
// its card (a table may instead scroll in its card, its scroll bar and
// headings in view), a text that spills past its card, and an amount whose
// text breaks onto a second line.
//
//   const cuts = await app.execute<string[]>(ROOM_CHECK);   // [] when all is whole

// Runs in the page; answers one line per fault, naming the field or the text.
export const ROOM_CHECK = `
  const faults = [];
  const canvas = document.createElement('canvas');
  const pen = canvas.getContext('2d');
  const shown = (el) => {
    if (el.getClientRects().length === 0) return false;
    const style = getComputedStyle(el);
    return style.visibility !== 'hidden' && style.opacity !== '0';
  };
  const px = (text) => parseFloat(text) || 0;
  const nameOf = (el) => {
    const id = el.id && document.querySelector('label[for="' + CSS.escape(el.id) + '"]');
    const label = (id && id.textContent) || el.getAttribute('aria-label') || el.getAttribute('placeholder') ||
      el.getAttribute('name') || el.tagName.toLowerCase();
    return label.trim();
  };
  // The box a thing must stay inside: the window, and the card or dialog around it.
  const frameOf = (el) => {
    let right = window.innerWidth;
    const card = el.closest('.kit-card, [role=dialog]');
    if (card) right = Math.min(right, card.getBoundingClientRect().right);
    return right;
  };
  // A field must also stay inside every box that clips or scrolls it: one
  // reached only by scrolling a column sideways is cut all the same.
  const clipOf = (el) => {
    let right = frameOf(el);
    for (let box = el.parentElement; box && box !== document.body; box = box.parentElement) {
      if (getComputedStyle(box).overflowX === 'visible') continue;
      right = Math.min(right, box.getBoundingClientRect().left + box.clientLeft + box.clientWidth);
    }
    return right;
  };
  const textWidth = (text, style) => {
    pen.font = [style.fontStyle, style.fontWeight, style.fontSize, style.fontFamily].join(' ');
    const spacing = px(style.letterSpacing) * text.length;
    return pen.measureText(text).width + spacing;
  };
  const skipped = ['checkbox', 'radio', 'file', 'hidden', 'color', 'range', 'submit', 'button', 'image', 'reset'];
  for (const field of document.querySelectorAll('input, select')) {
    if (!shown(field) || skipped.includes(field.type)) continue;
    const text = field.tagName === 'SELECT'
      ? (field.selectedOptions[0] ? field.selectedOptions[0].textContent : '')
      : field.value || field.placeholder;
    const style = getComputedStyle(field);
    const box = field.getBoundingClientRect();
    if (box.right > clipOf(field) + 1) faults.push('field "' + nameOf(field) + '" reaches past its frame');
    if (!text) continue;
    const room = field.clientWidth - px(style.paddingLeft) - px(style.paddingRight);
    const width = textWidth(text, style);
    if (width > room + 0.5)
      faults.push('field "' + nameOf(field) + '" shows "' + text + '" (' + Math.ceil(width) + ' px) in ' + Math.floor(room) + ' px');
  }
  // A table wider than its frame is whole only in a box of its card that
  // scrolls it sideways, is no taller than the window (so its scroll bar is in
  // view wherever the page stands) and keeps the headings over the rows.
  const scrollsWhole = (table, frame) => {
    for (let box = table.parentElement; box; box = box.parentElement) {
      const style = getComputedStyle(box);
      if (style.overflowX !== 'auto' && style.overflowX !== 'scroll') continue;
      const heading = table.querySelector('thead th');
      return box.getBoundingClientRect().right <= frame + 1 && box.clientHeight <= window.innerHeight &&
        (!heading || getComputedStyle(heading).position === 'sticky');
    }
    return false;
  };
  // The A4 sheets of the previews are pictures of paper, drawn at their own size.
  const onSheet = (el) => el.closest('.tpl-sheet, [data-testid=preview-page]') !== null;
  for (const table of document.querySelectorAll('table')) {
    if (!shown(table) || onSheet(table)) continue;
    const frame = frameOf(table);
    const scrolls = scrollsWhole(table, frame);
    for (const heading of table.querySelectorAll('thead th')) {
      if (!shown(heading)) continue;
      const box = heading.getBoundingClientRect();
      const name = heading.textContent.trim() || '(sin título)';
      if (box.right > frame + 1 && !scrolls)
        faults.push('column "' + name + '" ends at ' + Math.round(box.right) + ' past ' + Math.round(frame));
      if (heading.scrollWidth > heading.clientWidth + 1) faults.push('heading "' + name + '" is cut');
    }
  }
  // A text may wrap, but never spill past its card: only a box that clips or
  // scrolls it on purpose (a shortened line, a table's scrolling box) holds it.
  const held = (el) => {
    for (let box = el; box && !box.matches('.kit-card, [role=dialog]'); box = box.parentElement)
      if (getComputedStyle(box).overflowX !== 'visible') return true;
    return false;
  };
  const spills = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = spills.nextNode(); node; node = spills.nextNode()) {
    const text = node.data.trim();
    const parent = node.parentElement;
    if (!text || !parent || !parent.closest('.kit-card, [role=dialog]') || !shown(parent) || held(parent)) continue;
    const range = document.createRange();
    range.selectNodeContents(node);
    const right = Math.max(...[...range.getClientRects()].map((r) => r.right));
    if (right > frameOf(parent) + 1) faults.push('text "' + text.slice(0, 40) + '" spills past its card');
  }
  // An amount: digits with a decimal comma or point, then the euro sign.
  const amount = /^[-−]?[0-9][0-9.,]*[ \\u00a0\\u202f]?€$/;
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node.data.trim();
    if (!amount.test(text) || !shown(node.parentElement) || onSheet(node.parentElement)) continue;
    const range = document.createRange();
    range.selectNodeContents(node);
    const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
    if (lines.size > 1) faults.push('amount "' + text + '" breaks over ' + lines.size + ' lines');
    const box = range.getBoundingClientRect();
    const table = node.parentElement.closest('table');
    if (box.right > frameOf(node.parentElement) + 1 && !(table && scrollsWhole(table, frameOf(table))))
      faults.push('amount "' + text + '" reaches past its frame');
  }
  return faults;
`;
