import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { SHORT_MONTHS, pickerValue } from '../format';
import { useFieldDescription } from './fieldDescription';
import { monthPickerLabel, monthPickerName, shownYear, stepYear, thisMonthValue } from './monthPickerModel';

export interface MonthPickerProps {
  value: string | null | undefined;
  onChange: (value: string) => void;
  placeholder?: string;
  disabled?: boolean;
  // The field it sets; the button's name adds the month it holds.
  ariaLabel?: string;
}

// A "YYYY-MM" chooser: a button that opens a year and a grid of months.
export function MonthPicker({ value, onChange, placeholder, disabled, ariaLabel }: MonthPickerProps) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const current = value ?? '';
  const year = shownYear(current);
  const today = thisMonthValue();
  const described = useFieldDescription();
  const shown = monthPickerLabel(current, placeholder);

  useEffect(() => {
    if (!open) return;
    const onPointer = (event: MouseEvent) => {
      if (box.current && event.target instanceof Node && !box.current.contains(event.target)) setOpen(false);
    };
    document.addEventListener('mousedown', onPointer);
    return () => document.removeEventListener('mousedown', onPointer);
  }, [open]);

  const choose = (next: string) => {
    onChange(next);
    setOpen(false);
  };

  // Escape closes only the open drop-down: the panel around it stays, with what was typed in it.
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Escape' || !open) return;
    event.preventDefault();
    setOpen(false);
    button.current?.focus();
  };

  return (
    <div className="month-picker" ref={box} onKeyDown={onKeyDown}>
      <button
        ref={button}
        {...described}
        type="button"
        className="input month-picker-button"
        disabled={disabled}
        aria-label={monthPickerName(ariaLabel, current, placeholder)}
        aria-expanded={open}
        onClick={() => setOpen((o) => !o)}
      >
        <span className="month-picker-value">{shown}</span>
        <span className="month-picker-caret" aria-hidden="true">
          ▾
        </span>
      </button>
      {open && (
        <div className="month-picker-dropdown">
          <div className="month-picker-year">
            <button type="button" className="month-picker-step" aria-label="Previous year" onClick={() => onChange(stepYear(current, -1))}>
              ‹
            </button>
            <span className="month-picker-year-text">{year}</span>
            <button type="button" className="month-picker-step" aria-label="Next year" onClick={() => onChange(stepYear(current, 1))}>
              ›
            </button>
          </div>
          <div className="month-picker-grid">
            {SHORT_MONTHS.map((name, i) => {
              const cell = pickerValue(year, i + 1);
              const classes = ['month-cell', cell === current && 'month-selected', cell === today && 'month-current'];
              return (
                <button key={name} type="button" className={classes.filter(Boolean).join(' ')} onClick={() => choose(cell)}>
                  {name}
                </button>
              );
            })}
          </div>
          <div className="month-picker-footer">
            <button type="button" className="month-picker-clear" onClick={() => choose('')}>
              Clear
            </button>
            <button type="button" className="month-picker-today" onClick={() => choose(today)}>
              This month
            </button>
          </div>
        </div>
      )}
    </div>
  );
}
