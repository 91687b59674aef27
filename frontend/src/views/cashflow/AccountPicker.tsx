// The summary's account list: a button naming the accounts summed, opening a list of boxes that a click elsewhere
// or Escape closes.
import { useCallback, useRef, useState } from 'react';
import { ClampedName, usePopover } from '../../components';
import type { Choice } from '../../format';

const PICKER_NAME = 'Accounts in summary';

interface PickerProps {
  // The accounts offered, each under its shown name.
  offered: readonly Choice[];
  stored: readonly string[];
  chosenNames: string;
  onToggle: (id: string) => void;
}

export function AccountPicker({ offered, stored, chosenNames, onToggle }: PickerProps) {
  const [picking, setPicking] = useState(false);
  const pickerRef = useRef<HTMLDivElement>(null);
  const pickerButton = useRef<HTMLButtonElement>(null);

  const close = useCallback(() => setPicking(false), []);
  const keys = usePopover(pickerRef, pickerButton, picking, close);

  return (
    <div
      className="cf-picker-wrap"
      ref={pickerRef}
      onKeyDown={keys}
    >
      <button type="button" ref={pickerButton} className="cf-account-picker" aria-label={`${PICKER_NAME}: ${chosenNames}`} aria-expanded={picking} onClick={() => setPicking(!picking)}>
        <ClampedName name={chosenNames} />
        <span aria-hidden="true">▾</span>
      </button>
      {picking && (
        <div className="cf-account-menu" role="group" aria-label={PICKER_NAME}>
          {offered.map((a) => (
            <label key={a.value} className="cf-account-option">
              <input type="checkbox" checked={stored.includes(a.value)} onChange={() => onToggle(a.value)} />
              {a.label}
            </label>
          ))}
        </div>
      )}
    </div>
  );
}
