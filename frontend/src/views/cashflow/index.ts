import { placeholderView } from '../Placeholder';

export const CashFlowView = placeholderView('Cash Flow');
