// The badges of an account's Type cell.
import { formatMoney } from '../../format';
import { isOwedType, typeBadgeLabel, type AccountRecord } from './accountTypes';

export interface BadgeSpec {
  label: string;
  variant: 'neutral' | 'danger' | 'success' | 'info';
}

export function accountBadges(account: AccountRecord): BadgeSpec[] {
  const type = String(account.type ?? '');
  const badges: BadgeSpec[] = [{ label: typeBadgeLabel(type), variant: isOwedType(type) ? 'danger' : 'neutral' }];
  if (type === 'credit_card') {
    const mode = account.cc_payment_type;
    if (mode === 'full') badges.push({ label: 'Pays in full', variant: 'success' });
    if (mode === 'minimum') badges.push({ label: 'Minimum', variant: 'info' });
    if (mode === 'fixed') {
      const amount = typeof account.cc_fixed_amount === 'number' ? formatMoney(account.cc_fixed_amount) : '';
      badges.push({ label: 'Fixed ' + amount, variant: 'neutral' });
    }
  }
  if (type === 'line_of_credit' && account.loc_payment_type === 'interest_only') {
    badges.push({ label: 'Interest only', variant: 'neutral' });
  }
  return badges;
}
