export { IncomeView } from './IncomeView';
