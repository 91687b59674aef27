import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useCallback, useRef, useState } from 'react';
import { describe, expect, it } from 'vitest';
import { usePopover } from './usePopover';

function Picker() {
  const [open, setOpen] = useState(false);
  const wrapper = useRef<HTMLDivElement>(null);
  const opener = useRef<HTMLButtonElement>(null);
  const close = useCallback(() => setOpen(false), []);
  const keys = usePopover(wrapper, opener, open, close);
  return (
    <div>
      <button type="button">Elsewhere</button>
      <div ref={wrapper} onKeyDown={keys}>
        <button type="button" ref={opener} aria-expanded={open} onClick={() => setOpen(!open)}>
          Columns
        </button>
        {open && (
          <div role="group" aria-label="Columns shown">
            <input type="checkbox" aria-label="Checking" />
            <span role="button" tabIndex={0} aria-roledescription="sortable" aria-pressed="true">
              Handle
            </span>
          </div>
        )}
      </div>
    </div>
  );
}

describe('a pop-over beside its button', () => {
  it('closes on Escape from inside it and hands the focus back to its button', async () => {
    render(<Picker />);
    await userEvent.click(screen.getByRole('button', { name: 'Columns' }));
    screen.getByRole('checkbox', { name: 'Checking' }).focus();
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('group')).toBeNull();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Columns' }));
  });

  it('closes on a press outside it, and not on one inside', async () => {
    render(<Picker />);
    await userEvent.click(screen.getByRole('button', { name: 'Columns' }));
    fireEvent.mouseDown(screen.getByRole('checkbox', { name: 'Checking' }));
    expect(screen.getByRole('group')).toBeTruthy();
    fireEvent.mouseDown(screen.getByRole('button', { name: 'Elsewhere' }));
    expect(screen.queryByRole('group')).toBeNull();
  });

  it('leaves an Escape that cancels a drag to the drag', async () => {
    render(<Picker />);
    await userEvent.click(screen.getByRole('button', { name: 'Columns' }));
    screen.getByText('Handle').focus();
    await userEvent.keyboard('{Escape}');
    expect(screen.getByRole('group')).toBeTruthy();
  });
});
