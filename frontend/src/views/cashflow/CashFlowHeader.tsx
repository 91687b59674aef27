// The checklist's header: the month and year pickers with their steps, the sort buttons and the one-time filter.
import { Button } from '../../components';
import { LONG_MONTHS } from '../../format';
import { monthOfPicker, pickerParts, pickerYears, sortName, stepMonth } from './model';
import type { CashFlowViewState } from './useCashFlowView';

type HeaderProps = Pick<CashFlowViewState, 'today' | 'month' | 'lastYear' | 'goTo' | 'sort' | 'changeSort' | 'oneTimeOnly' | 'setOneTimeOnly'>;

function Steps({ unit, months, step }: { unit: 'month' | 'year'; months: number; step: (months: number) => void }) {
  return (
    <span className="cf-steps">
      <button type="button" aria-label={`Previous ${unit}`} onClick={() => step(-months)}>
        ▲
      </button>
      <button type="button" aria-label={`Next ${unit}`} onClick={() => step(months)}>
        ▼
      </button>
    </span>
  );
}

function MonthPicker({ today, month, lastYear, goTo }: Pick<HeaderProps, 'today' | 'month' | 'lastYear' | 'goTo'>) {
  const { year, monthIndex } = pickerParts(month);
  const step = (months: number) => goTo(stepMonth(month, months, lastYear));
  return (
    <div className="cf-picker">
      <select aria-label="Month" value={monthIndex} onChange={(e) => goTo(monthOfPicker(year, Number(e.target.value)))}>
        {LONG_MONTHS.map((name, i) => (
          <option key={name} value={i}>
            {name}
          </option>
        ))}
      </select>
      <Steps unit="month" months={1} step={step} />
      <select aria-label="Year" value={year} onChange={(e) => goTo(monthOfPicker(Number(e.target.value), monthIndex))}>
        {pickerYears(lastYear).map((y) => (
          <option key={y} value={y}>
            {y}
          </option>
        ))}
      </select>
      <Steps unit="year" months={12} step={step} />
      <Button label="Today" size="sm" variant="ghost" onClick={() => goTo(today)} />
    </div>
  );
}

function SortButtons({ sort, changeSort }: Pick<HeaderProps, 'sort' | 'changeSort'>) {
  return (
    <div className="cf-sort">
      {(['label', 'amount'] as const).map((key) => (
        <button
          type="button"
          key={key}
          className={`cf-sort-button${sort.key === key ? ' active' : ''}`}
          title={key === 'label' ? 'Sort by name' : 'Sort by amount'}
          aria-label={sortName(key, sort)}
          aria-pressed={sort.key === key}
          onClick={() => changeSort(key)}
        >
          {key === 'label' ? 'A-Z' : '$'}
          {sort.key === key ? (sort.dir === 'asc' ? '↑' : '↓') : ''}
        </button>
      ))}
    </div>
  );
}

export function CashFlowHeader(props: HeaderProps) {
  const { oneTimeOnly, setOneTimeOnly } = props;
  return (
    <header className="cf-header">
      <h1 className="view-title">Cash Flow</h1>
      <div className="cf-controls">
        <MonthPicker {...props} />
        <SortButtons {...props} />
        <Button label={oneTimeOnly ? 'All events' : 'One-time only'} size="sm" variant="ghost" onClick={() => setOneTimeOnly(!oneTimeOnly)} />
      </div>
    </header>
  );
}
