// Which characters of some texts a page draws as empty boxes. Runs inside the page (Chromium
// through Playwright, the desktop host through WebDriver), so it is self-contained.
//
// A character no installed font covers is drawn with the font's "missing glyph", the same box for
// every such character. Each character is drawn alone with the given CSS font and compared with
// characters that no font has (code points of a private use plane): the same pixels mean a box.
// A visible character that draws nothing at all is missing too. Characters are taken one by one,
// not as clusters: a cluster of two missing characters draws two boxes, unlike the reference.
export async function missingGlyphs({ texts, font }) {
  await document.fonts.load(font, texts.join(''));
  await document.fonts.ready;
  const size = 96;
  const canvas = document.createElement('canvas');
  canvas.width = size;
  canvas.height = size;
  const context = canvas.getContext('2d', { willReadFrequently: true });
  const draw = (text) => {
    context.clearRect(0, 0, size, size);
    context.font = font;
    context.textBaseline = 'middle';
    context.fillStyle = '#000';
    context.fillText(text, 8, size / 2);
    return context.getImageData(0, 0, size, size).data;
  };
  const same = (a, b) => a.length === b.length && a.every((value, i) => value === b[i]);
  const blank = (pixels) => pixels.every((value, i) => i % 4 !== 3 || value === 0);
  const boxes = ['\u{F0000}', '\u{F0101}', '\u{10FF00}'].map(draw);
  // Spaces, format characters (joiners, marks of direction) and variation selectors draw nothing.
  const invisible = /^[\s\p{Cf}\u{FE00}-\u{FE0F}\u{E0100}-\u{E01EF}]$/u;
  const characters = new Set(texts.flatMap((text) => Array.from(text)).filter((c) => !invisible.test(c)));
  const missing = [];
  for (const character of characters) {
    const pixels = draw(character);
    if (blank(pixels) || boxes.some((box) => same(box, pixels))) missing.push(character);
  }
  // The references must agree with each other, or the comparison proves nothing.
  return { missing, boxesAgree: boxes.every((box) => same(box, boxes[0])) && !blank(boxes[0]) };
}
