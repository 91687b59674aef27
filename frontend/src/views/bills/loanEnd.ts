// When an amortized loan's bill makes its last payment, and the end month the bill form fills from it.
import { formatLongMonth } from '../../format';
import { shiftMonth } from '../../schedule';
import { optionalWhole } from '../formValues';
import type { BillFormValues } from './billForm';

export interface LoanTerms {
  loan_is_amortized: unknown;
  loan_term_months: unknown;
  loan_origination_date: unknown;
}

const termOf = (term: unknown): number | null => {
  const n = typeof term === 'number' ? term : typeof term === 'string' ? optionalWhole(term) : null;
  return n !== null && Number.isInteger(n) && n >= 1 ? n : null;
};

// The month ("YYYY-MM-01") of a loan's last payment: the origination date is the first payment's, so the last
// comes term − 1 months after it. None unless amortization tracking is on with a term and a date.
export function loanLastPayment(loan: LoanTerms): string | null {
  if (loan.loan_is_amortized !== 1 && loan.loan_is_amortized !== true) return null;
  const term = termOf(loan.loan_term_months);
  const date = loan.loan_origination_date;
  if (term === null || typeof date !== 'string' || !/^\d{4}-(0[1-9]|1[0-2])/.test(date)) return null;
  return shiftMonth(`${date.slice(0, 7)}-01`, term - 1);
}

// The "Until" of a bill without an end month: a loan's last payment, as the bill itself runs on after it.
export function untilText(bill: LoanTerms): string {
  const last = loanLastPayment(bill);
  return last === null ? 'Ongoing' : `Last payment ${formatLongMonth(last)}`;
}

const loanKeys = ['loan_is_amortized', 'loan_term_months', 'loan_origination_date'] as const;
const pickerMonth = (month: string | null) => (month === null ? null : month.slice(0, 7));

// A change of the bill form, with the end month the loan's last payment gives when the change edits the loan
// and the end month is empty or still the one the loan gave before (as it follows the term being typed). The
// user may change or clear it afterwards; turning tracking off leaves it as it stands.
export function withLoanEnd(values: BillFormValues, patch: Partial<BillFormValues>): Partial<BillFormValues> {
  if (!loanKeys.some((key) => key in patch)) return patch;
  const before = pickerMonth(loanLastPayment(values));
  const next = { ...values, ...patch };
  const after = pickerMonth(loanLastPayment(next));
  const following = next.end_month === '' || (before !== null && next.end_month === before);
  if (!following) return patch;
  if (after !== null) return { ...patch, end_month: after };
  return next.loan_is_amortized === 1 && before !== null ? { ...patch, end_month: '' } : patch;
}
