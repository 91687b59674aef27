// Every form and panel that saves typed numbers, as the user meets it: while one of its number fields holds a
// text the field cannot read (or one not yet whole), its save stays disabled; a readable text lets it save. A
// payment, a bill, an expense or income, spending, a credit limit and a loan's principal refuse a negative amount
// in the field; a balance takes one. Past the largest amount or rate the commands take, no form saves.
import { fireEvent, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { describe, expect, it } from 'vitest';
import type { Account, Bill, IncomeStream, ListedBill, MonthBill } from '../api';
import { bootAnswers, fakeApi } from '../test/fakeApi';
import { renderWithApp } from '../test/renderWithApp';
import { AccountForm } from './accounts/AccountForm';
import { BalancePanel } from './accounts/BalancePanel';
import { ChangeModePanel } from './accounts/ChangeModePanel';
import { PaymentBillPanel } from './accounts/PaymentBillPanel';
import { BillForm } from './bills/BillForm';
import { AddPanel, PayPanel, SpendingPanel } from './cashflow/panels';
import { QuickUpdatePanel } from './dashboard/QuickUpdatePanel';
import { ItemForm } from './events/ItemForm';
import { routingOf } from './routing';
import { StreamForm } from './income/StreamForm';
import { SandboxBillForm } from './rudider/SandboxBillForm';
import { SandboxStreamForm } from './rudider/SandboxStreamForm';

const nothing = async () => {};
const checking = { id: 1, name: 'Checking', type: 'checking', current_balance: 2000 } as Account;
const card = { id: 2, name: 'Visa', type: 'credit_card', current_balance: 3200, cc_payment_type: 'minimum', interest_rate: 0.2 } as Account;
const line = { id: 3, name: 'HELOC', type: 'line_of_credit', current_balance: 0, loc_payment_type: null } as Account;
const carLoan = { id: 9, label: 'Car loan', default_amount: 400, start_month: '2026-01-01', loan_is_amortized: 1, loan_original_principal: 20000 } as ListedBill;
const cardBill = { id: 7, label: 'Visa payment', default_amount: 96, display_amount: 96, pay_to_account_id: 2 } as MonthBill;

interface FormCase {
  name: string;
  ui: ReactElement;
  // Texts the form needs besides the number (a label), by field label.
  fill?: Record<string, string>;
  field: string;
  save: string;
  // The field's kind reads percentages rather than money.
  percent?: boolean;
  // The field stands in the form's advanced options.
  advanced?: boolean;
  // A money field that takes a negative amount (a balance); every other money field here refuses one.
  signed?: boolean;
  // The field is marked required: empty, it holds the form back.
  required?: boolean;
}

const formCases: FormCase[] = [
  {
    name: 'account balance',
    ui: <AccountForm editing={null} createdId={null} accounts={[]} bills={[]} defaultAccountId={null} onSubmit={nothing} onCancel={() => {}} />,
    fill: { 'Account name': 'Joint' },
    field: 'Current balance',
    save: 'Save account',
    signed: true,
  },
  {
    name: "card's credit limit",
    ui: <AccountForm editing={card} createdId={null} bills={[]} accounts={[checking, card]} defaultAccountId={null} onSubmit={nothing} onCancel={() => {}} />,
    fill: { 'Account name': 'Visa' },
    field: 'Credit limit',
    save: 'Save account',
  },
  {
    name: "line of credit's limit",
    ui: <AccountForm editing={line} createdId={null} bills={[]} accounts={[checking, line]} defaultAccountId={null} onSubmit={nothing} onCancel={() => {}} />,
    fill: { 'Account name': 'HELOC' },
    field: 'Credit limit (max draw)',
    save: 'Save account',
  },
  { name: "loan's original principal", ui: <BillForm bill={carLoan} onSaved={nothing} onCancel={() => {}} />, field: 'Original principal', save: 'Save bill' },
  { name: 'bill amount', ui: <BillForm bill={null} onSaved={nothing} onCancel={() => {}} />, fill: { Label: 'Rent' }, field: 'Amount', save: 'Save bill', required: true },
  {
    name: 'one-time expense amount',
    ui: <ItemForm kind="expense" item={null} accounts={[]} defaultChoice="Checking" routing={routingOf([], null)} save={nothing} onCancel={() => {}} />,
    fill: { Label: 'Roof' },
    field: 'Amount',
    save: 'Save expense',
    required: true,
  },
  {
    name: 'income stream amount',
    ui: <StreamForm stream={null} scenarioId={1} accounts={[]} defaultChoice="Checking" onSaved={nothing} onCancel={() => {}} />,
    fill: { Label: 'Salary' },
    field: 'Base amount',
    save: 'Save stream',
    required: true,
  },
  {
    name: 'sandbox expense amount',
    ui: <SandboxBillForm bill={{ id: 4, label: 'Rent', default_amount: 900, start_month: '2026-03-01' } as Bill} accounts={[]} defaultChoice="Checking" save={nothing} onSaved={() => {}} />,
    field: 'Amount',
    save: 'Save changes',
    required: true,
  },
  {
    name: 'sandbox income amount',
    ui: <SandboxStreamForm stream={{ id: 3, label: 'Pension', amount: 900, start_month: '2026-03-01' } as IncomeStream} accounts={[]} defaultChoice="Checking" save={nothing} onSaved={() => {}} />,
    field: 'Amount',
    save: 'Save changes',
    required: true,
  },
  {
    name: 'sandbox income COLA',
    ui: <SandboxStreamForm stream={{ id: 3, label: 'Pension', amount: 900, start_month: '2026-03-01' } as IncomeStream} accounts={[]} defaultChoice="Checking" save={nothing} onSaved={() => {}} />,
    field: 'Annual COLA %',
    save: 'Save changes',
    percent: true,
    advanced: true,
  },
  { name: 'balance update', ui: <BalancePanel account={checking} onClose={() => {}} />, field: 'Current balance', save: 'Update balance', signed: true },
  { name: 'card payment bill', ui: <PaymentBillPanel card={card} onClose={() => {}} />, field: 'Monthly payment amount', save: 'Create payment bill' },
  { name: "card's fixed payment", ui: <ChangeModePanel card={{ ...card, cc_payment_type: 'fixed', cc_fixed_amount: 150 }} onClose={() => {}} />, field: 'Fixed monthly payment', save: 'Change mode' },
  {
    name: 'payment this month only',
    ui: <PayPanel entry={cardBill} month="2026-03-01" cls="current" computed onClose={() => {}} onDone={() => {}} />,
    field: 'Amount this month',
    save: 'Just this month',
  },
  {
    name: 'payment going forward',
    ui: <PayPanel entry={cardBill} month="2026-03-01" cls="current" computed onClose={() => {}} onDone={() => {}} />,
    field: 'Amount this month',
    save: 'Fixed amount going forward',
  },
  { name: 'spending', ui: <SpendingPanel entry={{ ...cardBill, label: 'Groceries', is_envelope: 1 }} month="2026-03-01" onClose={() => {}} onReload={() => {}} />, field: 'Amount spent', save: '+ Add' },
  { name: 'one-time item added to a month', ui: <AddPanel kind="addExpense" month="2026-03-01" onClose={() => {}} onDone={() => {}} />, fill: { Label: 'Gift' }, field: 'Amount', save: 'Add event', required: true },
  {
    name: 'quick balance update',
    ui: <QuickUpdatePanel account={{ id: 1, name: 'Checking', type: 'checking', current_balance: 2000 }} api={fakeApi(bootAnswers())} onClose={() => {}} onSaved={() => {}} onFailed={() => {}} />,
    field: 'Current balance',
    save: 'Update to',
    signed: true,
  },
];

// A field by its label, with the star of a required one.
const fieldNamed = (label: string) => screen.getByLabelText(new RegExp(`^${label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}\\*?$`));
const type = (label: string, text: string) => fireEvent.change(fieldNamed(label), { target: { value: text } });

async function saveButtonAfter(c: FormCase, text: string): Promise<HTMLButtonElement> {
  type(c.field, text);
  return (await screen.findByRole('button', { name: new RegExp(`^${c.save.replace(/[+$]/g, '\\$&')}`) })) as HTMLButtonElement;
}

describe('a form does not save while a number field holds a text it cannot read, or one not yet whole', () => {
  it.each(formCases)('$name', async (c) => {
    const answers = { ...bootAnswers(), listAccounts: () => [checking, card], listSpending: () => [] };
    renderWithApp(c.ui, fakeApi(answers));
    if (c.advanced) fireEvent.click(await screen.findByRole('button', { name: /Advanced options/ }));
    await screen.findAllByRole('textbox');
    for (const [label, text] of Object.entries(c.fill ?? {})) type(label, text);
    const refused = c.percent ? ['6,125', '1e3', '.', '$5', '500.01', '-500.01'] : ['4 850,50', '1e3', '4,85', '-', '1,000,000,000,000.01'];
    const read = c.percent ? ['6.125', '6.125 %', '', '500', '-500'] : ['1250.50', '$4,850', '1,000,000,000,000'];
    for (const text of refused) expect((await saveButtonAfter(c, text)).disabled, text).toBe(true);
    for (const text of read) expect((await saveButtonAfter(c, text)).disabled, text).toBe(false);
    if (c.percent) return;
    for (const text of ['(300)', '-300', '−300']) {
      expect((await saveButtonAfter(c, text)).disabled, text).toBe(!c.signed);
      expect(screen.queryByText('Enter an amount of 0 or more') === null, text).toBe(c.signed === true);
    }
  });
});

// The field's label marks it required.
const markedRequired = (label: string) => fieldNamed(label).closest('.field')?.querySelector('.field-required') != null;

describe('an amount marked required holds its form back while empty, and says so; 0 is an amount', () => {
  it.each(formCases.filter((c) => !c.percent))('$name', async (c) => {
    const answers = { ...bootAnswers(), listAccounts: () => [checking, card], listSpending: () => [] };
    renderWithApp(c.ui, fakeApi(answers));
    await screen.findAllByRole('textbox');
    for (const [label, text] of Object.entries(c.fill ?? {})) type(label, text);
    expect(markedRequired(c.field), 'marked required').toBe(c.required === true);
    if (!c.required) return;
    // Emptied: a new form's field is empty from the start, and says so only once something was done in it.
    type(c.field, '5');
    expect((await saveButtonAfter(c, '')).disabled, 'empty').toBe(true);
    expect(screen.getByText('Enter an amount')).toBeTruthy();
    expect((await saveButtonAfter(c, '0')).disabled, '0').toBe(false);
    expect(screen.queryByText('Enter an amount')).toBeNull();
  });
});

describe('a field that cannot hold a number says so in the field', () => {
  it("a loan's term beyond 1,200 months keeps the bill from saving", async () => {
    renderWithApp(<BillForm bill={null} onSaved={nothing} onCancel={() => {}} />, fakeApi(bootAnswers()));
    await screen.findByLabelText(/^Label/);
    type('Label', 'Car loan');
    type('Amount', '410');
    fireEvent.click(screen.getByRole('button', { name: /Advanced options/ }));
    fireEvent.click(screen.getByLabelText('Enable amortization tracking'));
    const save = () => screen.getByRole('button', { name: 'Save bill' }) as HTMLButtonElement;
    for (const text of ['99999999999999999999', '0', '1201']) {
      type('Term (months)', text);
      expect(screen.getByText('Enter a whole number of months from 1 to 1,200'), text).toBeTruthy();
      expect(save().disabled, text).toBe(true);
    }
    type('Term (months)', '360');
    expect(screen.queryByText('Enter a whole number of months from 1 to 1,200')).toBeNull();
    expect(save().disabled).toBe(false);
  });

  it('spending of 0 records nothing, so its field says so and nothing is added', async () => {
    const api = fakeApi({ ...bootAnswers(), listSpending: () => [] });
    renderWithApp(<SpendingPanel entry={{ ...cardBill, label: 'Groceries', is_envelope: 1 }} month="2026-03-01" onClose={() => {}} onReload={() => {}} />, api);
    await screen.findByLabelText('Amount spent');
    const add = () => screen.getByRole('button', { name: '+ Add' }) as HTMLButtonElement;
    for (const [text, message] of [
      ['0', 'Enter the amount spent — $0.00 records nothing'],
      ['-5', 'Enter an amount of 0 or more'],
    ]) {
      type('Amount spent', text);
      expect(screen.getByText(message), text).toBeTruthy();
      expect(add().disabled, text).toBe(true);
      fireEvent.keyDown(fieldNamed('Amount spent'), { key: 'Enter' });
    }
    expect(api.createSpending).not.toHaveBeenCalled();
  });
});
