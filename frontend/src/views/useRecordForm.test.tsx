import { act, fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { useState } from 'react';
import { AdvancedOptions, Field, NumberInput, TextInput } from '../components';
import { FormActions, FormError, RecordForm } from './FormParts';
import { useRecordForm } from './useRecordForm';

interface Values {
  name: string;
  note: string;
}

// A form as the views write one: a name it needs, a note it sends too, and a check made before anything is sent.
function NameForm({ save, refusal }: { save: (values: Values) => Promise<void>; refusal?: (values: Values) => string | null }) {
  const { values, set, busy, error, canSave, submit } = useRecordForm(() => ({ name: '', note: 'kept' }), (v) => v.name.trim() !== '', save, {
    refusal,
  });
  return (
    <form onSubmit={submit}>
      <FormError error={error} />
      <TextInput value={values.name} onChange={(name) => set({ name })} ariaLabel="Name" />
      <FormActions label="Save" busy={busy} disabled={!canSave} />
    </form>
  );
}

const saveButton = () => screen.getByRole('button', { name: /^Sav/ });
const typeName = (name: string) => fireEvent.change(screen.getByLabelText('Name'), { target: { value: name } });

describe('a record form', () => {
  it('cannot be submitted while it may not save, and sends the patched values once it may', async () => {
    const save = vi.fn(async () => {});
    render(<NameForm save={save} />);
    expect(saveButton()).toHaveProperty('disabled', true);
    fireEvent.submit(saveButton().closest('form')!);
    expect(save).not.toHaveBeenCalled();

    typeName('Rent');
    expect(saveButton()).toHaveProperty('disabled', false);
    await act(async () => fireEvent.click(saveButton()));
    expect(save).toHaveBeenCalledWith({ name: 'Rent', note: 'kept' });
  });

  it('is busy while saving, and a refusal shows its text and lets the user try again', async () => {
    let refuse: (e: Error) => void = () => {};
    const save = vi.fn(() => new Promise<void>((_, reject) => (refuse = reject)));
    render(<NameForm save={save} />);
    typeName('Rent');
    fireEvent.click(saveButton());
    expect(saveButton().textContent).toBe('Saving…');
    expect(saveButton()).toHaveProperty('disabled', true);

    await act(async () => refuse(new Error('update_bill: invalid: amount is not a number')));
    expect(screen.getByRole('alert').textContent).toBe('Amount is not a number');
    expect(saveButton().textContent).toBe('Save');
    expect(saveButton()).toHaveProperty('disabled', false);
  });

  it("shows the form's own refusal and sends nothing", () => {
    const save = vi.fn(async () => {});
    render(<NameForm save={save} refusal={(v) => (v.name === 'Rent' ? 'Rent is taken.' : null)} />);
    typeName('Rent');
    fireEvent.click(saveButton());
    expect(screen.getByRole('alert').textContent).toBe('Rent is taken.');
    expect(save).not.toHaveBeenCalled();
  });
});

interface Account {
  name: string;
  minimum: string;
}

// A form given a number field its condition knows nothing of: a minimum balance, shown while `withMinimum`.
function MinimumForm({ save, inAdvanced = false }: { save: (values: Account) => Promise<void>; inAdvanced?: boolean }) {
  const { values, set, busy, canSave, submit, numbers } = useRecordForm(() => ({ name: 'Joint', minimum: '' }), (v) => v.name.trim() !== '', save);
  const [withMinimum, setWithMinimum] = useState(true);
  const minimum = withMinimum && (
    <Field label="Minimum balance">
      <NumberInput kind="money" value={values.minimum} onChange={(minimum) => set({ minimum })} />
    </Field>
  );
  return (
    <RecordForm numbers={numbers} className="record-form" onSubmit={submit}>
      <TextInput value={values.name} onChange={(name) => set({ name })} ariaLabel="Name" />
      {inAdvanced ? <AdvancedOptions initiallyOpen>{minimum}</AdvancedOptions> : minimum}
      <button type="button" onClick={() => setWithMinimum(false)}>
        Drop the minimum
      </button>
      <FormActions label="Save" busy={busy} disabled={!canSave} />
    </RecordForm>
  );
}

const typeMinimum = (text: string) => fireEvent.change(screen.getByLabelText('Minimum balance'), { target: { value: text } });

describe("a record form's number fields", () => {
  it('hold the form back while one cannot read its text, though the form names none of them', async () => {
    const save = vi.fn(async () => {});
    render(<MinimumForm save={save} />);
    typeMinimum('4 850,50');
    expect(screen.getByText('Enter an amount like 1,234.56')).toBeTruthy();
    expect(saveButton()).toHaveProperty('disabled', true);
    fireEvent.submit(saveButton().closest('form')!);
    expect(save).not.toHaveBeenCalled();

    typeMinimum('4,850.50');
    expect(saveButton()).toHaveProperty('disabled', false);
    await act(async () => fireEvent.click(saveButton()));
    expect(save).toHaveBeenCalledWith({ name: 'Joint', minimum: '4,850.50' });
  });

  it('stop holding it back once the field is gone', () => {
    render(<MinimumForm save={vi.fn(async () => {})} />);
    typeMinimum('4,85');
    expect(saveButton()).toHaveProperty('disabled', true);
    fireEvent.click(screen.getByRole('button', { name: 'Drop the minimum' }));
    expect(saveButton()).toHaveProperty('disabled', false);
  });

  it('keep the advanced options open while one there cannot be saved', () => {
    render(<MinimumForm save={vi.fn(async () => {})} inAdvanced />);
    typeMinimum('1e3');
    fireEvent.click(screen.getByRole('button', { name: /Advanced options/ }));
    expect(screen.getByLabelText('Minimum balance')).toBeTruthy();
    expect(saveButton()).toHaveProperty('disabled', true);
    // Readable again, the options close as they were asked to.
    typeMinimum('');
    expect(screen.queryByLabelText('Minimum balance')).toBeNull();
    expect(saveButton()).toHaveProperty('disabled', false);
  });
});
