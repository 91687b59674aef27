// "New milestone" and "Edit milestone".
import type { MilestoneBody } from '../../api';
import { AdvancedOptions, Field, Select, TextInput } from '../../components';
import { FormActions, FormError } from '../FormParts';
import { useRecordForm } from '../useRecordForm';
import { sendUnlessEmpty } from '../changedFields';
import { MILESTONE_EMOJI, milestoneSaveBody, milestoneCanSave, milestoneCheck, milestoneFormStart, pickEmoji } from './milestones';
import type { Row } from './yearGroups';
import { useApp } from '../../state';
import { showOnChoices } from '../sandboxChoices';

export interface MilestoneFormProps {
  milestone: Row | null;
  save: (body: MilestoneBody) => Promise<void>;
  onCancel: () => void;
}

export function MilestoneForm({ milestone, save, onCancel }: MilestoneFormProps) {
  const { sandboxes } = useApp();
  const { values, set, busy: saving, error, canSave, submit } = useRecordForm(
    () => milestoneFormStart(milestone),
    (v) => milestoneCanSave(v),
    (v) => sendUnlessEmpty(milestoneSaveBody(v, milestone), save, onCancel),
    { staysBusy: true, refusal: milestoneCheck },
  );

  return (
    <form className="record-form" onSubmit={submit}>
      <p className="form-hint">
        Milestones mark life moments on your forecast charts — retirement, graduation, a move. They don't affect the numbers, just give you landmarks.
      </p>
      <FormError error={error} />
      <Field label="Label" required>
        <TextInput value={values.label} onChange={(label) => set({ label })} placeholder="Retire, Graduate, Move to Austin…" />
      </Field>
      <Field label="Date" required hint="Day is stored for display; month drives chart placement">
        <TextInput type="date" value={values.date} onChange={(date) => set({ date })} />
      </Field>
      <div className="field">
        <span className="field-label">Emoji</span>
        <div className="emoji-picker">
          {MILESTONE_EMOJI.map((emoji) => (
            <button
              key={emoji}
              type="button"
              className={['emoji-choice', values.emoji === emoji && 'emoji-choice--active'].filter(Boolean).join(' ')}
              aria-pressed={values.emoji === emoji}
              onClick={() => set({ emoji: pickEmoji(values.emoji, emoji) })}
            >
              {emoji}
            </button>
          ))}
        </div>
        <TextInput value={values.emoji} onChange={(emoji) => set({ emoji })} placeholder="Or type any emoji…" ariaLabel="Emoji" />
        <div className="field-hint">Optional — shown on chart markers</div>
      </div>
      <Field label="Show on" hint="Global milestones appear on the Dashboard. Rudider milestones appear per scenario.">
        <Select value={values.sandbox_session_id} onChange={(sandbox_session_id) => set({ sandbox_session_id })} options={showOnChoices(sandboxes)} />
      </Field>
      <AdvancedOptions>
        <Field label="Notes">
          <TextInput value={values.notes} onChange={(notes) => set({ notes })} />
        </Field>
      </AdvancedOptions>
      <FormActions label="Save milestone" busy={saving} disabled={!canSave} onCancel={onCancel} />
    </form>
  );
}
