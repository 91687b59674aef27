// The accessible name of a control that shows text: the texts it shows, in the order shown, then what it does.
// Someone using speech input says what they see ("click Main Checking"), so the name starts with exactly that.

// A glyph that leads or ends a shown text (▼, →, ✓) is drawn, not said.
const EDGE_GLYPHS = /^[\u2190-\u21ff\u25a0-\u25ff\u2700-\u27bf]+\s*|\s*[\u2190-\u21ff\u25a0-\u25ff\u2700-\u27bf]+$/gu;

// "Main Checking, $4,250.75, Tended to today: update balance"; a part that is not shown is left out.
export function controlName(shown: readonly (string | false | null | undefined)[], purpose: string): string {
  const texts = shown.flatMap((text) => (text ? [text.replace(EDGE_GLYPHS, '')] : [])).filter((text) => text !== '');
  return `${texts.join(', ')}: ${purpose}`;
}
