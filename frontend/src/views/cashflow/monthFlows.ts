// One month of the plan's accounts as the projection runs it, step by step in its order (income, one-time income,
// bills, one-time expenses, transfers, then the month-end rules), and what each kind of entry did to the chosen
// accounts. The summary's lines come from here, so that its starting balance plus its lines is the closing
// (e2e/cashflow-summary.spec.ts holds it to the engine's).
import { isOwedType, toCents } from '../../format';
import type { MonthBill, MonthIncome, MonthOneTime, MonthTransfer } from '../../api';
import { billPayer, paysItself, receivingAccount, sourceAccount, transferSource, type Routing } from '../routing';

export interface CountedEntries {
  income: readonly MonthIncome[];
  oneTimeIncome: readonly MonthOneTime[];
  bills: readonly MonthBill[];
  oneTimeExpenses: readonly MonthOneTime[];
  transfers: readonly MonthTransfer[];
}

// An entry that moves money into a chosen account (a transfer, or a bill that pays one) and its effect on the
// chosen accounts together: 0 when it only moves money between two of them.
export interface MoveLine {
  readonly key: string;
  readonly label: string;
  readonly amount: number;
  readonly effect: number;
}

export interface MonthFlows {
  // What came in or went out of the chosen accounts, each a positive amount.
  income: number;
  oneTimeIncome: number;
  bills: number;
  cardPayments: number;
  oneTimeExpenses: number;
  moves: MoveLine[];
  // Month-end growth of chosen savings and investments, and interest charged on chosen credit lines.
  interest: number;
  interestCharged: number;
}

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);
const isAuto = (bill: MonthBill) => {
  const flag: unknown = bill.is_auto_generated;
  return flag === true || flag === 1;
};

// What a bill costs in the month: in a projected month the document gives what the projection applied.
const billAmount = (bill: MonthBill) => (typeof bill.display_amount === 'number' ? bill.display_amount : num(bill.default_amount));

class MonthRun {
  readonly balances: Map<number, number>;
  // By credit line, the largest payment a bill made into it this month; the month end reads it.
  readonly paidInto = new Map<number, number>();

  constructor(
    readonly routing: Routing,
    start: ReadonlyMap<number, number>,
    readonly chosen: ReadonlySet<number>,
  ) {
    this.balances = new Map(start);
  }

  balance(id: number): number {
    return this.balances.get(id) ?? 0;
  }

  // Moves an account's balance and gives the change to the chosen accounts.
  add(id: number | null, delta: number): number {
    if (id === null) return 0;
    this.balances.set(id, this.balance(id) + delta);
    return this.chosen.has(id) ? delta : 0;
  }

  isDebt(id: number): boolean {
    return isOwedType(this.routing.accounts.get(id)?.type);
  }

  // A bill's payment of a from the payer into the receiving account. Into a debt it is capped at what is owed
  // (with a month's interest on a card) and the excess goes back; a debt at 0 or above takes nothing. In a
  // projected month a is what the projection applied, capped already; the cap binds in a past month, whose
  // amounts the document caps bill by bill at the stored debt.
  payBill(a: number, payer: number | null, to: number | null): number {
    let effect = this.add(payer, -a);
    if (to === null) return effect;
    if (!this.isDebt(to)) return effect + this.add(to, a);
    const bal = this.balance(to);
    if (bal >= 0) return effect + this.add(payer, a);
    const account = this.routing.accounts.get(to)!;
    const cap = account.type === 'credit_card' ? toCents(Math.abs(bal) * (num(account.interest_rate) / 12 + 1)) : Math.abs(bal);
    const applied = Math.min(a, cap);
    if (a > applied) effect += this.add(payer, a - applied);
    if (payer !== null) this.paidInto.set(to, Math.max(this.paidInto.get(to) ?? 0, applied));
    return effect + this.add(to, Math.min(bal + applied, 0) - bal);
  }

  // A transfer into a debt is capped at what is owed; the excess goes back to the source.
  transfer(a: number, source: number | null, to: number | null): number {
    let effect = this.add(source, -a);
    if (to === null) return effect;
    if (!this.isDebt(to)) return effect + this.add(to, a);
    const bal = this.balance(to);
    const applied = bal < 0 ? Math.min(a, Math.abs(bal)) : 0;
    effect += this.add(to, Math.min(bal + applied, 0) - bal);
    if (a > applied) effect += this.add(source, a - applied);
    return effect;
  }

  // Month end of one chosen account: growth on savings and investments, interest on a credit line's debt. Cards
  // are never chosen.
  monthEnd(id: number): number {
    const account = this.routing.accounts.get(id);
    const rate = num(account?.interest_rate);
    const bal = this.balance(id);
    if ((account?.type === 'savings' || account?.type === 'investment') && rate > 0) return toCents((rate / 12 + 1) * bal) - bal;
    if (account?.type === 'line_of_credit' && rate > 0 && bal < 0) {
      const paid = this.paidInto.get(id) ?? 0;
      return toCents(Math.min((rate / 12 + 1) * (bal - paid) + paid, 0)) - bal;
    }
    return 0;
  }
}

// What the month did to the chosen accounts together: the sum of the lines.
export function netChange(f: MonthFlows): number {
  const moved = f.moves.reduce((s, m) => s + m.effect, 0);
  return f.income + f.oneTimeIncome - f.bills - f.cardPayments - f.oneTimeExpenses + moved + f.interest - f.interestCharged;
}

// The month's entries run over the plan's accounts from the starting balances (debts negative).
export function monthFlows(entries: CountedEntries, routing: Routing, start: ReadonlyMap<number, number>, chosen: ReadonlySet<number>): MonthFlows {
  const run = new MonthRun(routing, start, chosen);
  const flows: MonthFlows = { income: 0, oneTimeIncome: 0, bills: 0, cardPayments: 0, oneTimeExpenses: 0, moves: [], interest: 0, interestCharged: 0 };
  for (const x of entries.income) flows.income += run.add(sourceAccount(routing, x.deposit_account_id), num(x.amount));
  for (const x of entries.oneTimeIncome) flows.oneTimeIncome += run.add(sourceAccount(routing, x.deposit_account_id), num(x.amount));
  for (const bill of entries.bills) {
    const a = billAmount(bill);
    const to = receivingAccount(routing, bill.pay_to_account_id);
    const payer = billPayer(routing, bill.pay_from_account_id);
    // An account that would pay itself moves nothing: no line, no total, no payment that month-end interest sees.
    if (paysItself(payer, to)) continue;
    const effect = run.payBill(a, payer, to);
    if (to !== null && chosen.has(to)) flows.moves.push({ key: `bill-${String(bill.id)}`, label: String(bill.label ?? ''), amount: a, effect });
    else if (isAuto(bill)) flows.cardPayments -= effect;
    else flows.bills -= effect;
  }
  for (const x of entries.oneTimeExpenses) flows.oneTimeExpenses -= run.add(sourceAccount(routing, x.pay_from_account_id), -num(x.amount));
  entries.transfers.forEach((t, i) => {
    const effect = run.transfer(num(t.amount), transferSource(routing, t.from_account_id, t.to_account_id), receivingAccount(routing, t.to_account_id));
    flows.moves.push({ key: `transfer-${String(t.id)}-${i}`, label: String(t.label ?? ''), amount: num(t.amount), effect });
  });
  for (const id of chosen) {
    const change = run.monthEnd(id);
    if (change >= 0) flows.interest += change;
    else flows.interestCharged -= change;
  }
  return flows;
}
