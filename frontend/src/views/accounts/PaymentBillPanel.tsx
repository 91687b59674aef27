// "Set up payment bill": the monthly payment of a new fixed-payment card.
import type { Account } from '../../api';
import { useState, type FormEvent } from 'react';
import { Field, NumberInput, Select, SlidePanel, useNumberFields } from '../../components';
import { formatMoney, plainNumber, shownBalance } from '../../format';
import { useApp } from '../../state';
import { FormActions } from '../FormParts';
import { useSave } from '../useSave';
import { payingAccounts } from './accountTypes';
import { firstCheckingId, paymentBillBody, suggestedPayment, typedPayment, uncoveredInterest } from './followUps';
import { accountChoices } from '../accountNames';

export function PaymentBillPanel({ card, onClose }: { card: Account; onClose: () => void }) {
  const { api, accounts, refreshWorld, notify } = useApp();
  const suggestion = suggestedPayment(shownBalance(card));
  const [amount, setAmount] = useState(plainNumber(suggestion));
  const [payFrom, setPayFrom] = useState(() => firstCheckingId(accounts));
  const { busy, run } = useSave({ staysBusy: true, onError: (message) => notify('Failed: ' + message, 'error') });
  const interest = uncoveredInterest(shownBalance(card), card.interest_rate, typedPayment(amount, suggestion));
  const numbers = useNumberFields();
  const options = accountChoices(payingAccounts(accounts), accounts);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!numbers.ready) return;
    await run(async () => {
      await api.updateAccount(card.id, paymentBillBody(amount, suggestion, payFrom));
      notify('Payment bill updated');
      void refreshWorld().catch(() => undefined);
      onClose();
    });
  };

  return (
    <SlidePanel title="Set up payment bill" onClose={onClose} width="460px" numbers={numbers.report}>
      <form className="record-form" onSubmit={submit}>
        <p className="form-hint">
          Set up a monthly payment bill for <strong>{String(card.name ?? '')}</strong>. This will debit your checking account and reduce the card balance
          each month.
        </p>
        <Field
          label="Monthly payment amount"
          hint={
            interest === null ? undefined : (
              <span className="payment-caution">
                This payment does not cover the monthly interest of {formatMoney(interest)} — the balance would never come down.
              </span>
            )
          }
        >
          <NumberInput kind="amount" value={amount} onChange={setAmount} placeholder={plainNumber(suggestion)} />
        </Field>
        <Field label="Pay from" hint="Which account this payment comes out of">
          <Select value={payFrom} onChange={setPayFrom} options={options} placeholder="Select account…" />
        </Field>
        <FormActions
          label="Create payment bill"
          busyLabel="Creating…"
          busy={busy}
          disabled={amount === '' || !numbers.ready || payFrom === ''}
          onCancel={onClose}
          cancelLabel="Skip for now"
        />
      </form>
    </SlidePanel>
  );
}
