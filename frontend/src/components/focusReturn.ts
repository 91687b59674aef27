// Where focus goes when a panel or dialog opens, and where it goes back to when it closes.

// The controls a panel's first focus prefers over its buttons. The month picker's button stands for a field.
export const FIELD_SELECTOR = 'input, select, textarea, .month-picker-button';

// What a closing layer knows of the place it was opened from.
export interface ReturnPlan<T> {
  // What had the focus when the layer opened (null for nothing).
  opener: T | null;
  // The page's controls outside the layer when it opened, in tab order.
  around: readonly T[];
  // The layer the opener stood in, when the opener was inside another open one.
  parent?: ReturnPlan<T>;
}

// The opener while it can still take focus; else the nearest control that stood around it, the next one first;
// else, when the opener stood in a layer that has closed meanwhile (a panel that opened the next panel), that
// layer's own return target. Null when nothing is left to go back to.
export function returnTarget<T>(plan: ReturnPlan<T>, usable: (node: T) => boolean): T | null {
  const { opener, around, parent } = plan;
  if (opener !== null && usable(opener)) return opener;
  const at = opener === null ? -1 : around.indexOf(opener);
  if (at >= 0) {
    for (let step = 1; step < around.length; step++) {
      const after = around[at + step];
      if (after !== undefined && usable(after)) return after;
      const before = around[at - step];
      if (before !== undefined && usable(before)) return before;
    }
  }
  return parent ? returnTarget(parent, usable) : null;
}

// The first focus of a layer: what its own content focused as it appeared (a dialog's safe button), else its
// first field, else its first control, else the layer itself.
export function firstFocus<T>(focusedInside: T | null, fields: readonly T[], controls: readonly T[], layer: T): T {
  return focusedInside ?? fields[0] ?? controls[0] ?? layer;
}
