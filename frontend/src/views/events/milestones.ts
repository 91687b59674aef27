// Milestones: the emoji set, how a row is shown, the form's checks and its body.
import { formatLongMonth } from '../../format';
import { changedFields } from '../changedFields';
import { hasName, idFromText, nameToSave, idText, textOf } from '../formValues';
import type { Row } from './yearGroups';

export const MILESTONE_EMOJI = ['🎓', '💍', '🏖️', '🏠', '👶', '🚗', '✈️', '💼', '🎉', '🏋️', '📚', '🌅', '🌸', '🌾'] as const;
export const FALLBACK_EMOJI = '🚩';

export const milestoneEmoji = (m: Row) => (typeof m.emoji === 'string' && m.emoji !== '' ? m.emoji : FALLBACK_EMOJI);

const shortDate = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', year: 'numeric' });

// The Month column: the display date read at local noon (so no time zone moves its day), else the month.
export function milestoneWhen(m: Row): string {
  if (typeof m.planned_date === 'string' && m.planned_date !== '') {
    const date = new Date(`${m.planned_date}T12:00:00`);
    if (!Number.isNaN(date.getTime())) return shortDate.format(date);
  }
  return formatLongMonth(textOf(m.planned_month));
}

export interface ShowsOn {
  label: string;
  sandbox: boolean;
}

export function milestoneShowsOn(m: Row, sandboxes: readonly Row[]): ShowsOn {
  if (m.sandbox_session_id === null || m.sandbox_session_id === undefined) return { label: 'Dashboard', sandbox: false };
  const sandbox = sandboxes.find((s) => s.id === m.sandbox_session_id);
  return { label: sandbox ? textOf(sandbox.label) : 'Rudider', sandbox: true };
}

export interface MilestoneFormValues {
  label: string;
  date: string; // "YYYY-MM-DD"
  emoji: string;
  sandbox_session_id: string;
  notes: string;
}

export function milestoneFormStart(m: Row | null): MilestoneFormValues {
  return {
    label: textOf(m?.label),
    date: textOf(m?.planned_date),
    emoji: textOf(m?.emoji),
    sandbox_session_id: idText(m?.sandbox_session_id),
    notes: textOf(m?.notes),
  };
}

// Save stays disabled while the label is blank.
export const milestoneCanSave = (v: MilestoneFormValues) => hasName(v.label);

// The checks made before anything is sent, in their order.
export function milestoneCheck(v: MilestoneFormValues): string | null {
  if (!hasName(v.label)) return 'Label is required.';
  if (v.date === '') return 'Date is required.';
  return null;
}

export function milestoneBody(v: MilestoneFormValues) {
  return {
    label: nameToSave(v.label),
    planned_month: `${v.date.slice(0, 7)}-01`,
    planned_date: v.date,
    emoji: v.emoji === '' ? null : v.emoji,
    notes: v.notes.trim() === '' ? null : v.notes,
    sandbox_session_id: idFromText(v.sandbox_session_id),
  };
}

// A click on the chosen emoji clears it.
export const pickEmoji = (current: string, clicked: string) => (current === clicked ? '' : clicked);

// What a save sends: a new milestone whole, an edit only the fields changed since the form opened on `m`.
export const milestoneSaveBody = (v: MilestoneFormValues, m: Row | null) =>
  m ? changedFields(milestoneBody(milestoneFormStart(m)), milestoneBody(v)) : milestoneBody(v);
