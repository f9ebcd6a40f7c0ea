import type { Locator } from 'playwright-core';

/**
 * Pairs of neighbouring texts inside an element that a copy (and a screen reader's reading of the
 * page) joins into one word: the last letter or digit of one text and the first of the next end
 * up side by side with neither a space nor a line between them. The page's own selection gives
 * the rendered text, as a user copying it gets it. Each pair reads "before|after".
 */
export function textsRunTogether(root: Locator): Promise<string[]> {
  return root.evaluate((element) => {
    const skipped = (node: Node) => !!node.parentElement?.closest('script, style, select, option, textarea, [hidden], [aria-hidden="true"]');
    const shown = (node: Node) => {
      const parent = node.parentElement;
      return !!parent && parent.getClientRects().length > 0 && getComputedStyle(parent).visibility !== 'hidden';
    };
    const texts: Text[] = [];
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if ((node.textContent ?? '').trim() && !skipped(node) && shown(node)) texts.push(node as Text);
    }
    const wordChar = /[\p{L}\p{N}]/u;
    const selection = window.getSelection()!;
    const joined: string[] = [];
    for (let i = 1; i < texts.length; i += 1) {
      const [before, after] = [texts[i - 1], texts[i]];
      const end = before.data.trimEnd().length;
      const start = after.data.length - after.data.trimStart().length;
      if (end < before.data.length || start > 0) continue;
      if (!wordChar.test(before.data[end - 1]) || !wordChar.test(after.data[start])) continue;
      const range = document.createRange();
      range.setStart(before, end - 1);
      range.setEnd(after, start + 1);
      selection.removeAllRanges();
      selection.addRange(range);
      if (selection.toString().length === 2) joined.push(`${before.data.trim()}|${after.data.trim()}`);
    }
    selection.removeAllRanges();
    return joined;
  });
}
