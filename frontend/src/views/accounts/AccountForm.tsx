// The account form of "New account" and "Edit account", with the guided set-up of a new credit card.
import type { Account, ListedBill } from '../../api';
import { Field, Select, TextInput } from '../../components';
import { FormActions, FormError, RecordForm } from '../FormParts';
import { defaultAccountChoice } from '../fallbackAccount';
import { useRecordForm } from '../useRecordForm';
import { sendsNothing } from '../changedFields';
import { accountCanSave, accountFormStart, accountSubmission, unpaidLineNote, type FormSubmission } from './accountForm';
import { CardRateOptions, DefaultAccountToggle, LineOfCreditSettings, OrdinaryFields, SavingsRateOptions } from './AccountFormFields';
import { accountFormSections } from './accountFormSections';
import { payingAccounts } from './accountTypes';
import { GuidedCardSetup } from './GuidedCardSetup';
import { ACCOUNT_TYPES } from '../../format';
import { accountChoices, namesakeNote } from '../accountNames';

export interface AccountFormProps {
  editing: Account | null;
  // Once a new account exists the form keeps saving that account, whose type is then fixed.
  createdId: number | null;
  accounts: readonly Account[];
  // The bills that may pay a line of credit.
  bills: readonly ListedBill[];
  defaultAccountId: unknown;
  onSubmit: (submission: FormSubmission) => Promise<void>;
  onCancel: () => void;
}

export function AccountForm({ editing, createdId, accounts, bills, defaultAccountId, onSubmit, onCancel }: AccountFormProps) {
  const creating = editing === null;
  const { values, set, busy: saving, error, canSave, submit, numbers } = useRecordForm(
    () => accountFormStart(editing, defaultAccountId),
    (v) => accountCanSave(v, creating),
    (v) => {
      const submission = accountSubmission(v, creating, editing);
      // An edit that changes neither the account nor whether it is the default one closes without a word.
      const opened = editing && accountSubmission(accountFormStart(editing, defaultAccountId), false, editing);
      if (opened && sendsNothing(submission.body) && submission.set_as_default === opened.set_as_default) return Promise.resolve(onCancel());
      return onSubmit(submission);
    },
    { staysBusy: true },
  );
  const shown = accountFormSections(values, creating);
  const savedId = editing?.id ?? createdId ?? undefined;
  const payers = payingAccounts(accounts, editing?.id);
  const accountOptions = accountChoices(payers, accounts);
  const groupProps = { values, set, accountOptions };

  return (
    <RecordForm numbers={numbers} className="record-form account-form" onSubmit={submit}>
      <FormError error={error} />
      <Field label="Account name" required hint={namesakeNote(values.name, accounts, savedId)}>
        <TextInput value={values.name} onChange={(name) => set({ name })} />
      </Field>
      <Field label="Type" required hint={creating ? undefined : "An account's type can't be changed. To switch, create a new account."}>
        <Select
          value={values.type}
          disabled={!creating || createdId !== null}
          onChange={(next) => set({ type: next, style: '' })}
          options={ACCOUNT_TYPES.map((t) => ({ value: t.value, label: t.option }))}
        />
      </Field>

      {shown.guided && <GuidedCardSetup values={values} onChange={set} accountOptions={accountOptions} />}
      {shown.ordinary && <OrdinaryFields {...groupProps} />}
      {shown.savingsRate && <SavingsRateOptions {...groupProps} />}
      {shown.lineOfCredit && (
        <LineOfCreditSettings
          {...groupProps}
          payerChoice={defaultAccountChoice(accounts, defaultAccountId, editing?.id)}
          unpaidNote={unpaidLineNote(values, savedId, bills)}
        />
      )}
      {shown.cardRate && <CardRateOptions {...groupProps} />}
      {shown.defaultToggle && <DefaultAccountToggle {...groupProps} />}

      <FormActions label={shown.guided ? 'Add card →' : 'Save account'} busy={saving} disabled={!canSave} onCancel={onCancel} />
    </RecordForm>
  );
}
