// A chart's range buttons, the chosen one pressed; what the card adds after them (a spinner) comes as children.
import type { ReactNode } from 'react';
import { RANGES } from './rangeWindow';
import './rangeButtons.css';

interface Props {
  className: string;
  range: number | null;
  onChoose: (months: number | null) => void;
  children?: ReactNode;
}

export function RangeButtons({ className, range, onChoose, children }: Props) {
  return (
    <div className={className}>
      {RANGES.map((r) => (
        <button key={r.label} type="button" className={r.months === range ? 'range-button range-active' : 'range-button'} aria-pressed={r.months === range} onClick={() => onChoose(r.months)}>
          {r.label}
        </button>
      ))}
      {children}
    </div>
  );
}
