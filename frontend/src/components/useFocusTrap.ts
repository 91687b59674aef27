// The focus of a panel or dialog while it is open: it moves in on opening, Tab and Shift-Tab stay inside, Escape
// closes the innermost open thing only, and on closing focus goes back to where the layer was opened from.
import { createFocusTrap } from 'focus-trap';
import { isFocusable, tabbable } from 'tabbable';
import { useEffect, useState, type RefObject } from 'react';
import { FIELD_SELECTOR, firstFocus, returnTarget, type ReturnPlan } from './focusReturn';
import { useLatest } from './useLatest';

// Each layer's plan, by its element, so that a layer opened from inside another finds that one's opener after
// the other has closed (weakly held: a closed layer's element goes with its plan).
const plans = new WeakMap<Element, ReturnPlan<Element>>();

const usable = (node: Element) => node.isConnected && isFocusable(node);

function planFor(opener: Element | null, layer: HTMLElement): ReturnPlan<Element> {
  // Without layout checks: the list is only a map of neighbours, each is checked again when it is used.
  const around = tabbable(document.body, { displayCheck: 'none' }).filter((node) => !layer.contains(node));
  const openerLayer = opener?.closest('[aria-modal="true"]');
  return { opener, around, parent: openerLayer ? plans.get(openerLayer) : undefined };
}

// What opens a layer: the focused control; when the focus has fallen to the page meanwhile (the control that
// opens it was disabled while it saved, as a panel's save that opens the next panel), the open layer it stood in.
function currentOpener(): Element | null {
  const active = document.activeElement;
  if (active && active !== document.body) return active;
  const open = document.querySelectorAll('[aria-modal="true"]');
  return open.length > 0 ? open[open.length - 1] : null;
}

// `onEscape` is called for an Escape that nothing inside the layer took first: a control that closes a part of
// its own on Escape (an open month picker) calls preventDefault on the key.
export function useFocusTrap(layer: RefObject<HTMLElement | null>, onEscape: () => void): void {
  // Read as the layer is first drawn: by the time effects run, a field's autofocus has taken the focus.
  const [opener] = useState(currentOpener);
  const escape = useLatest(onEscape);

  useEffect(() => {
    const element = layer.current;
    if (!element) return;
    const plan = planFor(opener, element);
    plans.set(element, plan);
    const trap = createFocusTrap(element, {
      initialFocus: () => {
        const active = document.activeElement;
        const inside = active && active !== element && element.contains(active) ? (active as HTMLElement) : null;
        const controls = tabbable(element);
        const fields = controls.filter((node) => node.matches(FIELD_SELECTOR));
        return firstFocus<HTMLElement | SVGElement>(inside, fields, controls, element);
      },
      fallbackFocus: element,
      escapeDeactivates: false,
      // The backdrop's click closes the layer itself.
      allowOutsideClick: true,
      setReturnFocus: () => (returnTarget(plan, usable) as HTMLElement | null) ?? false,
    });
    trap.activate();
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || event.defaultPrevented || !trap.active || trap.paused) return;
      event.preventDefault();
      escape.current();
    };
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('keydown', onKey);
      trap.deactivate();
    };
  }, [layer, opener, escape]);
}
