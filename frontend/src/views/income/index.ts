import { placeholderView } from '../Placeholder';

export const IncomeView = placeholderView('Income');
