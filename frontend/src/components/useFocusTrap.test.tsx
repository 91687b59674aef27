import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { ConfirmDialog, Field, MonthPicker, SlidePanel, TextInput } from '.';

const focused = () => document.activeElement;

// A list whose rows open a panel; the panel's "Delete" asks first and removes its row.
function Rows() {
  const [rows, setRows] = useState(['Rent', 'Water', 'Phone']);
  const [open, setOpen] = useState<string | null>(null);
  const [asking, setAsking] = useState(false);
  const [name, setName] = useState('');
  const [month, setMonth] = useState('');
  return (
    <div>
      <button type="button">Before</button>
      {rows.map((row) => (
        <button key={row} type="button" onClick={() => setOpen(row)}>
          Edit {row}
        </button>
      ))}
      {open && (
        <SlidePanel title={`Edit ${open}`} onClose={() => setOpen(null)}>
          <p>Change the bill.</p>
          <Field label="Name">
            <TextInput value={name} onChange={setName} />
          </Field>
          <Field label="Start">
            <MonthPicker value={month} onChange={setMonth} ariaLabel="Start month" />
          </Field>
          <button type="button" onClick={() => setAsking(true)}>
            Delete
          </button>
          {asking && (
            <ConfirmDialog
              message={`Delete ${open}?`}
              onCancel={() => setAsking(false)}
              onConfirm={() => {
                setRows(rows.filter((r) => r !== open));
                setAsking(false);
                setOpen(null);
              }}
            />
          )}
        </SlidePanel>
      )}
    </div>
  );
}

async function openPanel(row: string) {
  await userEvent.click(screen.getByRole('button', { name: `Edit ${row}` }));
  await waitFor(() => expect(focused()).toBe(screen.getByLabelText('Name')));
}

describe('focus in a slide panel', () => {
  it('moves to the first field, past the close button', async () => {
    render(<Rows />);
    await openPanel('Water');
  });

  // jsdom's selector engine lists inputs before buttons, so the browser tests check the order of the stops.
  it.each([false, true])('keeps every Tab stop inside while open (Shift: %s)', async (shift) => {
    render(<Rows />);
    await openPanel('Water');
    const panel = screen.getByRole('dialog');
    for (let i = 0; i < 8; i++) {
      await userEvent.tab({ shift });
      expect(panel.contains(focused())).toBe(true);
    }
  });

  it.each([
    ['Escape', () => userEvent.keyboard('{Escape}')],
    ['the close button', () => userEvent.click(screen.getByRole('button', { name: 'Close' }))],
  ])('goes back to the opener when closed by %s', async (_name, close) => {
    render(<Rows />);
    await openPanel('Water');
    await close();
    expect(screen.queryByRole('dialog')).toBeNull();
    await waitFor(() => expect(focused()).toBe(screen.getByRole('button', { name: 'Edit Water' })));
  });

  it('closes an open month picker on Escape and keeps the panel and what was typed', async () => {
    render(<Rows />);
    await openPanel('Water');
    await userEvent.keyboard('Electric');
    await userEvent.click(screen.getByRole('button', { name: /^Start month/ }));
    expect(screen.getByRole('button', { name: 'Next year' })).toBeTruthy();
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('button', { name: 'Next year' })).toBeNull();
    expect(screen.getByRole('dialog')).toBeTruthy();
    expect(screen.getByLabelText('Name')).toHaveProperty('value', 'Electric');
    expect(focused()).toBe(screen.getByRole('button', { name: /^Start month/ }));
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('focus in a confirmation over a panel', () => {
  it('starts on Cancel, stays inside, and Escape closes only the confirmation, back on its opener', async () => {
    render(<Rows />);
    await openPanel('Water');
    await userEvent.click(screen.getByRole('button', { name: 'Delete' }));
    const dialog = screen.getByRole('alertdialog');
    await waitFor(() => expect(focused()).toBe(screen.getByRole('button', { name: 'Cancel' })));
    await userEvent.tab();
    expect(focused()).toBe(screen.getByRole('button', { name: 'Confirm' }));
    await userEvent.tab();
    expect(focused()).toBe(screen.getByRole('button', { name: 'Cancel' }));
    expect(dialog.contains(focused())).toBe(true);
    await userEvent.keyboard('{Escape}');
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(screen.getByRole('dialog')).toBeTruthy();
    await waitFor(() => expect(focused()).toBe(screen.getByRole('button', { name: 'Delete' })));
  });

  it('sends the focus to the nearest control when its opener is gone', async () => {
    render(<Rows />);
    await openPanel('Water');
    await userEvent.click(screen.getByRole('button', { name: 'Delete' }));
    await userEvent.click(screen.getByRole('button', { name: 'Confirm' }));
    expect(screen.queryByRole('button', { name: 'Edit Water' })).toBeNull();
    await waitFor(() => expect(focused()).toBe(screen.getByRole('button', { name: 'Edit Phone' })));
  });
});

// A panel whose button replaces it by a second one, as a saved account opens its payment bill.
function Chain({ dropsFocus = false }: { dropsFocus?: boolean }) {
  const [step, setStep] = useState(0);
  // A save disables its button, and the focus falls to the page before the next panel opens.
  const save = () => {
    if (!dropsFocus) return setStep(2);
    (document.activeElement as HTMLElement).blur();
    setTimeout(() => setStep(2), 10);
  };
  return (
    <div>
      <button type="button" onClick={() => setStep(1)}>
        Add card
      </button>
      {step === 1 && (
        <SlidePanel title="New card" onClose={() => setStep(0)}>
          <button type="button" onClick={save}>
            Save card
          </button>
        </SlidePanel>
      )}
      {step === 2 && (
        <SlidePanel title="Payment bill" onClose={() => setStep(0)}>
          <Field label="Amount">
            <TextInput value="" onChange={() => {}} />
          </Field>
        </SlidePanel>
      )}
    </div>
  );
}

describe('a panel opened from a panel', () => {
  it.each([false, true])('sends the focus back to the first opener when it closes (focus dropped on the save: %s)', async (dropsFocus) => {
    render(<Chain dropsFocus={dropsFocus} />);
    await userEvent.click(screen.getByRole('button', { name: 'Add card' }));
    await userEvent.click(screen.getByRole('button', { name: 'Save card' }));
    await waitFor(() => expect(focused()).toBe(screen.getByLabelText('Amount')));
    await userEvent.keyboard('{Escape}');
    await waitFor(() => expect(focused()).toBe(screen.getByRole('button', { name: 'Add card' })));
  });
});
