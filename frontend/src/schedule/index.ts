// Bill schedule provenance, the entry that governs a bill in a month, and a pay-in-full card's statement window.
export { provenanceOf, isTerminator, isOneMonth, type Provenance, type ProvenanceTone, type ScheduleEntry } from './provenance';
export { governingEntry, groupByBill } from './governing';
export { shiftMonth } from './months';
export { StatementWindowEditor, type StatementWindowEditorProps } from './StatementWindowEditor';
export {
  amountGiven,
  emptyStatementForm,
  formFromWindow,
  sameStatement,
  statementBody,
  statementCarry,
  statementEntered,
  type StatementBody,
  type StatementCarry,
  type StatementForm,
  type StatementWindow,
} from './statementWindow';
