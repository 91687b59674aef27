// The slide panels of the month checklist, one file each.
export { AddPanel } from './AddPanel';
export { BillPanel } from './BillPanel';
export { IncomeStreamPanel } from './IncomeStreamPanel';
export { OneTimePanel } from './OneTimePanel';
export { PayPanel } from './PayPanel';
export { SpendingPanel } from './SpendingPanel';
export type { PanelKind, PanelProps, PanelState } from './parts';
