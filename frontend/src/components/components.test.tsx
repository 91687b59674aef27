import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { AdvancedOptions, ClampedName, ConfirmDialog, DataTable, Field, HelpBlock, MonthPicker, NumberFields, NumberInput, Select, SlidePanel, TextInput, Toggle, useNumberFields } from '.';
import type { NumberKind } from '../format';

describe('slide panel', () => {
  it.each([
    ['Escape', async () => userEvent.keyboard('{Escape}')],
    ['the backdrop', async () => userEvent.click(screen.getByTestId('panel-backdrop'))],
    ['Close', async () => userEvent.click(screen.getByRole('button', { name: 'Close' }))],
  ])('closes on %s', async (_name, act) => {
    const onClose = vi.fn();
    render(
      <SlidePanel title="Edit" onClose={onClose}>
        body
      </SlidePanel>,
    );
    await act();
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});

describe('confirmation', () => {
  it('focuses Cancel first; Escape and the backdrop cancel', async () => {
    const onConfirm = vi.fn();
    const onCancel = vi.fn();
    render(<ConfirmDialog message="Delete it?" onConfirm={onConfirm} onCancel={onCancel} />);
    expect(document.activeElement?.textContent).toBe('Cancel');
    expect(screen.getByText('Confirm').className).toContain('btn-danger');
    await userEvent.keyboard('{Escape}');
    await userEvent.click(screen.getByTestId('confirm-backdrop'));
    expect(onCancel).toHaveBeenCalledTimes(2);
    await userEvent.click(screen.getByText('Confirm'));
    expect(onConfirm).toHaveBeenCalledTimes(1);
  });

  it('over a panel, Escape cancels only the confirmation', async () => {
    const onClose = vi.fn();
    const onCancel = vi.fn();
    // The confirmation opens from the panel, after it, as a panel's own question does.
    function Host() {
      const [asking, setAsking] = useState(false);
      return (
        <SlidePanel title="Edit" onClose={onClose}>
          <button type="button" onClick={() => setAsking(true)}>
            Ask
          </button>
          {asking && <ConfirmDialog message="Sure?" onConfirm={() => {}} onCancel={onCancel} danger={false} />}
        </SlidePanel>
      );
    }
    render(<Host />);
    await userEvent.click(screen.getByText('Ask'));
    expect(screen.getByText('Confirm').className).toContain('btn-primary');
    await userEvent.keyboard('{Escape}');
    expect(onCancel).toHaveBeenCalledTimes(1);
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe('toggle', () => {
  it('reports the integers 1 and 0', async () => {
    const reported: unknown[] = [];
    function Host() {
      const [on, setOn] = useState<number>(0);
      return (
        <Toggle
          checked={on}
          label="Active"
          onChange={(v) => {
            reported.push(v);
            setOn(v);
          }}
        />
      );
    }
    render(<Host />);
    await userEvent.click(screen.getByText('Active'));
    await userEvent.click(screen.getByText('Active'));
    expect(reported).toEqual([1, 0]);
  });
});

describe('number input', () => {
  function Host({ kind, inField = true }: { kind: NumberKind; inField?: boolean }) {
    const [value, setValue] = useState('');
    const input = <NumberInput value={value} onChange={setValue} kind={kind} ariaLabel={inField ? undefined : 'Amount'} />;
    return inField ? <Field label="Amount">{input}</Field> : <>{input}<button type="button">Next</button></>;
  }

  it.each<[NumberKind, string]>([
    ['money', '1250.50'],
    ['money', '-1,234,567.5'],
    ['money', '(500)'],
    ['percent', '6.125 %'],
    ['integer', '360'],
  ])('a %s input keeps "%s" as typed, key by key, with nothing to say', async (kind, typed) => {
    render(<Host kind={kind} />);
    const input = screen.getByLabelText('Amount') as HTMLInputElement;
    await userEvent.type(input, typed);
    await userEvent.tab();
    expect(input.value).toBe(typed);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(input.getAttribute('aria-invalid')).toBeNull();
    expect(input.inputMode).toBe(kind === 'integer' ? 'numeric' : 'decimal');
  });

  it.each([true, false])('says under the field, tied to it, why it cannot read a text (in a Field: %s)', async (inField) => {
    render(<Host kind="percent" inField={inField} />);
    const input = screen.getByLabelText('Amount') as HTMLInputElement;
    await userEvent.type(input, '6,125');
    const alert = screen.getByRole('alert');
    expect(alert.textContent).toBe('Use a point for decimals: 6.125');
    expect(input.value).toBe('6,125');
    expect(input.getAttribute('aria-describedby')).toBe(alert.id);
    expect(input.getAttribute('aria-invalid')).toBe('true');
    await userEvent.type(input, '{Backspace}{Backspace}{Backspace}{Backspace}.125');
    expect(input.value).toBe('6.125');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('says nothing of a text on its way to a number until the field is left', async () => {
    render(<Host kind="money" />);
    const input = screen.getByLabelText('Amount') as HTMLInputElement;
    await userEvent.type(input, '4,85');
    expect(screen.queryByRole('alert')).toBeNull();
    await userEvent.tab();
    expect(screen.getByRole('alert').textContent).toBe('Enter an amount like 1,234.56');
    await userEvent.type(input, '0');
    expect(input.value).toBe('4,850');
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('a number input in a field marked required', () => {
  // The form's side: whether its save may go, as a form of the page shows it.
  function Form({ start = '' }: { start?: string }) {
    const [value, setValue] = useState(start);
    const numbers = useNumberFields();
    return (
      <NumberFields report={numbers.report}>
        <Field label="Amount" required>
          <NumberInput value={value} onChange={setValue} kind="amount" />
        </Field>
        <button type="button" disabled={!numbers.ready}>
          Save
        </button>
      </NumberFields>
    );
  }
  const save = () => screen.getByRole('button', { name: 'Save' }) as HTMLButtonElement;

  it('holds the form while empty, and says so once it was left empty', async () => {
    render(<Form />);
    const input = screen.getByLabelText(/^Amount/);
    expect(save().disabled).toBe(true);
    expect(screen.queryByRole('alert')).toBeNull();
    await userEvent.click(input);
    await userEvent.tab();
    expect(screen.getByRole('alert').textContent).toBe('Enter an amount');
    expect(input.getAttribute('aria-invalid')).toBe('true');
    await userEvent.type(input, '0');
    expect(screen.queryByRole('alert')).toBeNull();
    expect(save().disabled).toBe(false);
  });

  it('says so at once when its amount is erased', async () => {
    render(<Form start="40" />);
    expect(save().disabled).toBe(false);
    await userEvent.clear(screen.getByLabelText(/^Amount/));
    expect(screen.getByRole('alert').textContent).toBe('Enter an amount');
    expect(save().disabled).toBe(true);
  });

  it('outside a required field, an empty text is one its form may save', () => {
    function Plain() {
      const numbers = useNumberFields();
      return (
        <NumberFields report={numbers.report}>
          <Field label="Amount">
            <NumberInput value="" onChange={() => {}} kind="amount" />
          </Field>
          <button type="button" disabled={!numbers.ready}>
            Save
          </button>
        </NumberFields>
      );
    }
    render(<Plain />);
    expect(save().disabled).toBe(false);
  });
});

describe('field', () => {
  it('shows the hint only while there is no error', () => {
    const { rerender, container } = render(<Field label="Name" hint="Shown on the card" required />);
    expect(container.querySelector('.field-required')?.textContent).toBe('*');
    expect(screen.getByText('Shown on the card')).toBeTruthy();
    rerender(<Field label="Name" hint="Shown on the card" error="label required" />);
    expect(screen.queryByText('Shown on the card')).toBeNull();
    expect(container.querySelector('.field-error')?.textContent).toBe('label required');
  });
});

describe('field description', () => {
  it.each([
    ['a text input', () => <TextInput value="2300" onChange={() => {}} />, 'textbox'],
    ['a select', () => <Select value="" onChange={() => {}} options={[{ value: 1, label: 'One' }]} />, 'combobox'],
    ['a month picker', () => <MonthPicker value="" onChange={() => {}} />, 'button'],
  ] as const)('ties the hint, then the error, to %s, marked invalid only with the error', (_name, control, role) => {
    const { rerender } = render(
      <Field label="Year" hint="Through January of this year.">
        {control()}
      </Field>,
    );
    const named = () => screen.getByRole(role, { name: /Year/ });
    expect(named().getAttribute('aria-invalid')).toBeNull();
    expect(describedText(named())).toBe('Through January of this year.');
    rerender(
      <Field label="Year" hint="Through January of this year." error="Enter a year between 2026 and 2126">
        {control()}
      </Field>,
    );
    expect(named().getAttribute('aria-invalid')).toBe('true');
    expect(describedText(named())).toBe('Enter a year between 2026 and 2126');
    rerender(<Field label="Year">{control()}</Field>);
    expect(named().getAttribute('aria-describedby')).toBeNull();
  });
});

const describedText = (el: HTMLElement) =>
  (el.getAttribute('aria-describedby') ?? '')
    .split(' ')
    .map((id) => document.getElementById(id)?.textContent)
    .join(' ');

describe('data table', () => {
  it('says "No data" or the given text without rows, and clicks rows only with a handler', async () => {
    const { rerender } = render(<DataTable columns={[{ key: 'name', label: 'Name' }]} rows={[]} />);
    expect(screen.getByText('No data').tagName).toBe('P');
    rerender(<DataTable columns={[{ key: 'name', label: 'Name' }]} rows={[]} emptyMessage="No bills yet" />);
    expect(screen.getByText('No bills yet')).toBeTruthy();
    const onRowClick = vi.fn();
    rerender(<DataTable columns={[{ key: 'name', label: 'Name' }]} rows={[{ id: 4, name: 'Rent' }]} onRowClick={onRowClick} />);
    await userEvent.click(screen.getByText('Rent'));
    expect(onRowClick).toHaveBeenCalledWith({ id: 4, name: 'Rent' }, 0);
  });
});

describe('long names', () => {
  const long = 'Joint household checking at Riverside Community Credit Union, Elm St';

  it('a clamped name holds the whole name as its title', () => {
    render(<ClampedName name={long} />);
    expect(screen.getByText(long).getAttribute('title')).toBe(long);
  });

  it("a select's title is its chosen label, or its placeholder while nothing is chosen", async () => {
    const Chooser = () => {
      const [value, setValue] = useState('');
      return <Select value={value} onChange={setValue} placeholder="Default account" options={[{ value: 7, label: long }]} ariaLabel="Pay from" />;
    };
    render(<Chooser />);
    const select = screen.getByLabelText('Pay from');
    expect(select.getAttribute('title')).toBe('Default account');
    await userEvent.selectOptions(select, '7');
    expect(select.getAttribute('title')).toBe(long);
  });
});

describe('month picker', () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  function Host({ initial, ariaLabel }: { initial: string; ariaLabel?: string }) {
    const [value, setValue] = useState(initial);
    return (
      <div>
        <MonthPicker value={value} onChange={setValue} ariaLabel={ariaLabel} />
        <output>{value || 'none'}</output>
      </div>
    );
  }

  it('sets the value at once with the year arrows, and closes on a month', async () => {
    render(<Host initial="2027-03" />);
    await userEvent.click(screen.getByText('Mar 2027'));
    await userEvent.click(screen.getByText('‹'));
    expect(screen.getByRole('status').textContent).toBe('2026-03');
    await userEvent.click(screen.getByText('›'));
    await userEvent.click(screen.getByText('›'));
    expect(screen.getByRole('status').textContent).toBe('2028-03');
    expect(screen.getByText('Mar', { selector: '.month-selected' })).toBeTruthy();
    await userEvent.click(screen.getByText('Oct'));
    expect(screen.getByRole('status').textContent).toBe('2028-10');
    expect(screen.queryByText('Clear')).toBeNull();
  });

  it('names its button by what it sets and what it holds', async () => {
    render(<Host initial="2027-03" ariaLabel="Start month" />);
    await userEvent.click(screen.getByRole('button', { name: 'Start month, Mar 2027' }));
    await userEvent.click(screen.getByText('Oct'));
    expect(screen.getByRole('button', { name: 'Start month, Oct 2027' })).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: 'Start month, Oct 2027' }));
    await userEvent.click(screen.getByText('Clear'));
    expect(screen.getByRole('button', { name: 'Start month, Select month' })).toBeTruthy();
  });

  it('starts at January when none is chosen; "Clear" and "This month"', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 4, 15, 12));
    render(<Host initial="" />);
    await userEvent.click(screen.getByText('Select month'));
    expect(screen.getByText('May', { selector: '.month-current' })).toBeTruthy();
    await userEvent.click(screen.getByText('›'));
    expect(screen.getByRole('status').textContent).toBe('2027-01');
    await userEvent.click(screen.getByText('Clear'));
    expect(screen.getByRole('status').textContent).toBe('none');
    await userEvent.click(screen.getByText('Select month'));
    await userEvent.click(screen.getByText('This month'));
    expect(screen.getByRole('status').textContent).toBe('2026-05');
    expect(screen.getByText('May 2026')).toBeTruthy();
  });
});

describe('help block', () => {
  it('shows a button by default, the block once asked, and stores each flip', async () => {
    render(<HelpBlock viewKey="bills">Bills are paid monthly.</HelpBlock>);
    const show = screen.getByText('? How this works');
    expect(show.getAttribute('title')).toBe('Show help for this page');
    expect(screen.queryByText('Bills are paid monthly.')).toBeNull();
    await userEvent.click(show);
    expect(localStorage.getItem('help_visible_bills')).toBe('true');
    expect(screen.getByText('How this works')).toBeTruthy();
    expect(screen.getByText('🌱')).toBeTruthy();
    expect(screen.getByText('Bills are paid monthly.')).toBeTruthy();
    await userEvent.click(screen.getByTitle('Dismiss help'));
    expect(localStorage.getItem('help_visible_bills')).toBe('false');
    expect(screen.getByText('? How this works')).toBeTruthy();
  });

  it('opens as stored, and shows nothing when help is switched off', () => {
    localStorage.setItem('help_visible_prune', 'true');
    const { container, unmount } = render(<HelpBlock viewKey="prune">Order matters.</HelpBlock>);
    expect(screen.getByText('Order matters.')).toBeTruthy();
    unmount();
    localStorage.setItem('help_show_toggle', 'false');
    render(<HelpBlock viewKey="prune">Order matters.</HelpBlock>);
    expect(container.textContent).toBe('');
    expect(screen.queryByText('? How this works')).toBeNull();
    expect(screen.queryByText('Order matters.')).toBeNull();
  });
});

describe('advanced options', () => {
  it('stay shown while held open, and follow the toggle again once let go', async () => {
    const { rerender } = render(<AdvancedOptions holdOpen>{<p>End month</p>}</AdvancedOptions>);
    const toggle = screen.getByRole('button', { name: /Advanced options/ });
    expect(screen.getByText('End month')).toBeTruthy();
    await userEvent.click(toggle);
    expect(screen.getByText('End month')).toBeTruthy();
    rerender(<AdvancedOptions>{<p>End month</p>}</AdvancedOptions>);
    expect(screen.queryByText('End month')).toBeNull();
    await userEvent.click(toggle);
    expect(toggle.getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByText('End month')).toBeTruthy();
  });
});
