// The income event, planned expense and transfer forms.
import { AdvancedOptions, Field, MonthPicker, NumberInput, Select, TextInput } from '../../components';
import { currentMonth } from '../../format';
import { useApp } from '../../state';
import { workspaceChoices } from '../sandboxChoices';
import { FormActions, FormError, RecordForm } from '../FormParts';
import { idFromText } from '../formValues';
import { payingFieldError } from '../paymentMade';
import type { Routing } from '../routing';
import { useRecordForm } from '../useRecordForm';
import { sendUnlessEmpty } from '../changedFields';
import { itemCanSave, itemSaveBody, itemFormStart, transferOptions, type ItemBody, type ItemFormValues, type ItemKind } from './eventForms';
import type { Row } from './yearGroups';
import { accountChoices } from '../accountNames';

export interface ItemFormProps {
  kind: ItemKind;
  item: Row | null;
  accounts: readonly Row[];
  // The account choice that leaves it to the default account.
  defaultChoice: string;
  // Which account pays a transfer, as the forecast resolves it.
  routing: Routing;
  save: (body: ItemBody) => Promise<void>;
  onCancel: () => void;
}

export function ItemForm({ kind, item, accounts, defaultChoice, routing, save, onCancel }: ItemFormProps) {
  const { sandboxes } = useApp();
  const payingError = (v: ItemFormValues) => (kind === 'transfer' ? payingFieldError(routing, 'transfer', idFromText(v.from_account_id), idFromText(v.to_account_id)) : null);
  const { values, set, busy: saving, error, canSave, submit, numbers } = useRecordForm(
    () => itemFormStart(kind, item, currentMonth()),
    (v) => itemCanSave(kind, v) && payingError(v) === null,
    (v) => sendUnlessEmpty(itemSaveBody(kind, v, item), save, onCancel),
    { staysBusy: true },
  );

  const placeholder = kind === 'income' ? 'Sale of second car' : kind === 'expense' ? 'Europe trip 2030' : 'Pay down Visa from savings';
  const allAccounts = accountChoices(accounts);

  return (
    <RecordForm numbers={numbers} className="record-form" onSubmit={submit}>
      {kind === 'transfer' && (
        <p className="form-hint">
          A transfer moves money between your own accounts — CC payoff from savings, sweeping a bonus into investments, etc. Net worth is unchanged.
        </p>
      )}
      <FormError error={error} />
      <Field label="Label" required>
        <TextInput value={values.label} onChange={(label) => set({ label })} placeholder={placeholder} />
      </Field>
      <Field label="Amount" required>
        <NumberInput kind="amount" value={values.amount} onChange={(amount) => set({ amount })} />
      </Field>
      <Field label="Planned month" required>
        <MonthPicker value={values.planned_month} onChange={(planned_month) => set({ planned_month })} ariaLabel="Planned month" />
      </Field>
      {kind === 'transfer' ? (
        <>
          <Field label="From account" hint="Money leaves this account" error={payingError(values)}>
            <Select
              value={values.from_account_id}
              onChange={(from_account_id) => set({ from_account_id })}
              options={transferOptions(accounts, values.to_account_id, values.from_account_id)}
              placeholder={defaultChoice}
              ariaLabel="From account"
            />
          </Field>
          <Field label="To account" hint="Money arrives here — select a credit card to pay it down" required>
            <Select
              value={values.to_account_id}
              onChange={(to_account_id) => set({ to_account_id })}
              options={transferOptions(accounts, values.from_account_id, values.to_account_id)}
              placeholder="Select account…"
              ariaLabel="To account"
            />
          </Field>
        </>
      ) : (
        <Field label={kind === 'income' ? 'Deposit into' : 'Pay from'}>
          <Select value={values.account} onChange={(account) => set({ account })} options={allAccounts} placeholder={defaultChoice} />
        </Field>
      )}
      <AdvancedOptions initiallyOpen={values.sandbox_session_id !== ''}>
        <Field label="Workspace" hint="Live = included in forecast. Sandbox = speculative only.">
          <Select value={values.sandbox_session_id} onChange={(sandbox_session_id) => set({ sandbox_session_id })} options={workspaceChoices(sandboxes)} />
        </Field>
        <Field label="Notes">
          <TextInput value={values.notes} onChange={(notes) => set({ notes })} />
        </Field>
      </AdvancedOptions>
      <FormActions label={kind === 'transfer' ? 'Save transfer' : `Save ${kind}`} busy={saving} disabled={!canSave} onCancel={onCancel} />
    </RecordForm>
  );
}
