// What the page draws of its texts, measured in the browser: a text whose box is cut by its cell, its card, a
// box that clips it or the window; a text under a pinned (sticky) column; a frame that scrolls sideways without
// showing at its cut edge that more follows. A name shortened on purpose ends in "…" and holds the whole name as
// its title: its box is the part shown. Chart drawings (SVG) are measured by the charts' own test.
import type { Page } from '@playwright/test';

export function findCutTexts(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    interface Box {
      left: number;
      right: number;
      top: number;
      bottom: number;
    }
    const problems: string[] = [];
    const main = document.querySelector('.main-content');
    if (!main) return ['no main area'];
    const mainBox = main.getBoundingClientRect();
    const windowBox: Box = { left: Math.max(0, mainBox.left), right: window.innerWidth, top: -Infinity, bottom: Infinity };
    const round = (n: number) => Math.round(n);
    const span = (b: Box) => `${round(b.left)}–${round(b.right)} × ${round(b.top)}–${round(b.bottom)}`;
    const name = (el: Element) => {
      const classes = typeof el.className === 'string' ? el.className.trim().split(/\s+/).filter(Boolean) : [];
      return [el.tagName.toLowerCase(), ...classes].join('.');
    };
    const short = (t: string) => (t.length > 48 ? `${t.slice(0, 47)}…` : t);
    const slack = 0.75;
    const outside = (inner: Box, outer: Box) =>
      inner.left < outer.left - slack || inner.right > outer.right + slack || inner.top < outer.top - slack || inner.bottom > outer.bottom + slack;
    const meet = (a: Box, b: Box): Box => ({ left: Math.max(a.left, b.left), right: Math.min(a.right, b.right), top: Math.max(a.top, b.top), bottom: Math.min(a.bottom, b.bottom) });
    const empty = (b: Box) => b.right - b.left < 1 || b.bottom - b.top < 1;
    // The content box a child is clipped to: inside the borders.
    const clipBox = (el: Element, s: CSSStyleDeclaration): Box => {
      const r = el.getBoundingClientRect();
      const px = (v: string) => parseFloat(v) || 0;
      return { left: r.left + px(s.borderLeftWidth), right: r.right - px(s.borderRightWidth), top: r.top + px(s.borderTopWidth), bottom: r.bottom - px(s.borderBottomWidth) };
    };
    // Shortened on purpose: it clips, marks the cut with an ellipsis, and names the whole text in its title.
    const shortenedWithTitle = (el: Element, s: CSSStyleDeclaration) =>
      (s.textOverflow === 'ellipsis' || (s.webkitLineClamp !== 'none' && s.webkitLineClamp !== '')) &&
      el.getAttribute('title')?.trim() === (el.textContent ?? '').trim();
    const scrolls = (v: string) => v === 'auto' || v === 'scroll';

    const pinned = [...main.querySelectorAll('*')].filter((el) => getComputedStyle(el).position === 'sticky');

    // Text kept for screen readers inside a one-pixel box that hides its overflow is never drawn.
    const forScreenReaders = (el: Element) => {
      for (let a: Element | null = el; a && a !== main; a = a.parentElement) {
        const r = a.getBoundingClientRect();
        if (r.width <= 1 && r.height <= 1 && getComputedStyle(a).overflow === 'hidden') return true;
      }
      return false;
    };

    const walker = document.createTreeWalker(main, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = (node.textContent ?? '').trim();
      const el = node.parentElement;
      if (!text || !el || el.closest('svg, select, [aria-hidden="true"]') || forScreenReaders(el)) continue;
      const style = getComputedStyle(el);
      if (style.visibility !== 'visible') continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      const rects = [...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0);
      if (rects.length === 0) continue;
      let box: Box = {
        left: Math.min(...rects.map((r) => r.left)),
        right: Math.max(...rects.map((r) => r.right)),
        top: Math.min(...rects.map((r) => r.top)),
        bottom: Math.max(...rects.map((r) => r.bottom)),
      };
      const label = `"${short(text)}"`;
      let reported = false;
      // Up the ancestors: each box that clips cuts the text unless it scrolls that way or shortens it on purpose.
      for (let a: Element | null = el; a && a !== document.body && !reported; a = a.parentElement) {
        const s = getComputedStyle(a);
        if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
        const clip = clipBox(a, s);
        if (shortenedWithTitle(a, s)) {
          box = meet(box, clip);
          continue;
        }
        const scrollsX = scrolls(s.overflowX) && a.scrollWidth > a.clientWidth + 1;
        const scrollsY = scrolls(s.overflowY) && a.scrollHeight > a.clientHeight + 1;
        const cutX = s.overflowX !== 'visible' && (box.left < clip.left - slack || box.right > clip.right + slack);
        const cutY = s.overflowY !== 'visible' && (box.top < clip.top - slack || box.bottom > clip.bottom + slack);
        if ((cutX && !scrollsX) || (cutY && !scrollsY)) {
          problems.push(`${label} at ${span(box)} is cut by ${name(a)} at ${span(clip)}`);
          reported = true;
        }
        box = meet(box, { left: scrollsX ? clip.left : -Infinity, right: scrollsX ? clip.right : Infinity, top: scrollsY ? clip.top : -Infinity, bottom: scrollsY ? clip.bottom : Infinity });
      }
      if (reported || empty(box)) continue;
      const cell = el.closest('td, th');
      const card = el.closest('.card, .tile');
      for (const [what, holder] of [['its cell', cell], ['its card', card]] as const) {
        if (!holder || reported) continue;
        const r = holder.getBoundingClientRect();
        if (outside(box, r)) {
          problems.push(`${label} at ${span(box)} spills out of ${what} ${name(holder)} at ${span(r)}`);
          reported = true;
        }
      }
      if (!reported && (box.left < windowBox.left - slack || box.right > windowBox.right + slack)) {
        problems.push(`${label} at ${span(box)} lies outside the window's main area ${round(windowBox.left)}–${round(windowBox.right)}`);
        reported = true;
      }
      for (const p of pinned) {
        if (reported || p.contains(el)) continue;
        const over = meet(box, p.getBoundingClientRect());
        if (!empty(over)) {
          problems.push(`${label} at ${span(box)} lies under the pinned ${name(p)} at ${span(p.getBoundingClientRect())}`);
          reported = true;
        }
      }
    }
    return problems;
  });
}

export interface SidewaysFrame {
  frame: string;
  // The edges with more to scroll to, and the edges that show it, at the start and at the end of the scroll.
  start: { more: string[]; shown: string[] };
  end: { more: string[]; shown: string[] };
}

// Every box in the main area that scrolls sideways: where there is more to see, and whether its frame shows a
// fade at that edge (the frame's ::before for the left edge and ::after for the right), at the scroll's start
// and at its end. The scroll is put back where it was.
export function sidewaysFrames(page: Page): Promise<SidewaysFrame[]> {
  return page.evaluate(async () => {
    const main = document.querySelector('.main-content')!;
    const frames = [...main.querySelectorAll<HTMLElement>('*')].filter((el) => {
      const s = getComputedStyle(el);
      return (s.overflowX === 'auto' || s.overflowX === 'scroll') && el.scrollWidth > el.clientWidth + 1 && el.getBoundingClientRect().width > 0;
    });
    const frame = (el: HTMLElement) => [el.tagName.toLowerCase(), ...el.className.split(/\s+/).filter(Boolean)].join('.');
    const frameTick = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const state = (el: HTMLElement) => {
      const more: string[] = [];
      if (el.scrollLeft > 1) more.push('left');
      if (el.scrollLeft + el.clientWidth < el.scrollWidth - 1) more.push('right');
      // The fades belong to the frame around the scrolling box, as they must not scroll with it.
      const holder = el.parentElement!;
      const shown = (['left', 'right'] as const).filter((edge) => {
        const s = getComputedStyle(holder, edge === 'left' ? '::before' : '::after');
        return s.content !== 'none' && s.display !== 'none' && parseFloat(s.opacity) > 0.5 && parseFloat(s.width) > 0;
      });
      return { more, shown };
    };
    const found = [];
    for (const el of frames) {
      const before = el.scrollLeft;
      el.scrollLeft = 0;
      el.dispatchEvent(new Event('scroll'));
      await frameTick();
      const start = state(el);
      el.scrollLeft = el.scrollWidth;
      el.dispatchEvent(new Event('scroll'));
      await frameTick();
      const end = state(el);
      el.scrollLeft = before;
      el.dispatchEvent(new Event('scroll'));
      await frameTick();
      found.push({ frame: frame(el), start, end });
    }
    return found;
  });
}

// Every shown select whose chosen text is wider than its box: unless the box ends it with "…" and names the
// whole choice in its title, the text is cut.
export function cutSelects(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const context = document.createElement('canvas').getContext('2d')!;
    return [...document.querySelectorAll('select')].flatMap((select) => {
      const box = select.getBoundingClientRect();
      const option = select.selectedOptions[0];
      if (box.width === 0 || !option) return [];
      const s = getComputedStyle(select);
      context.font = `${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
      const text = option.text.trim();
      const room = select.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
      if (context.measureText(text).width <= room) return [];
      if (s.textOverflow === 'ellipsis' && select.title === text) return [];
      return [`the select showing "${text}" cuts it at ${Math.round(room)} px without "…" and its title (${select.title || 'none'})`];
    });
  });
}
