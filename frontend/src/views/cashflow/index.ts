export { CashFlowView } from './CashFlowView';
