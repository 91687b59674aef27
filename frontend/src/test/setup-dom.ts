import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';

// Testing Library cleans up by itself only when Vitest's globals are on.
afterEach(() => {
  cleanup();
  localStorage.clear();
});

// jsdom lays nothing out, so every element would have no client rects and look hidden to the focus trap's search
// for controls: here an element in the document has one, unless it or an ancestor is not displayed.
Element.prototype.getClientRects = function getClientRects(this: Element): DOMRectList {
  const rects: DOMRect[] = [];
  let shown = this.isConnected && getComputedStyle(this).display !== 'none';
  for (let node = this.parentElement; shown && node; node = node.parentElement) shown = getComputedStyle(node).display !== 'none';
  if (shown) rects.push(new DOMRect());
  return Object.assign(rects, { item: (i: number) => rects[i] ?? null }) as unknown as DOMRectList;
};
