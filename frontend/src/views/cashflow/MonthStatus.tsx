// The line under the header that tells how far the month is settled, and the banner that unlocks a far month's boxes.
import { Button } from '../../components';
import { signedMoney } from '../../format';
import { showsUnlockBanner, type StatusLine } from './model';
import type { CashFlowViewState } from './useCashFlowView';

export function MonthStatus({ status, long }: { status: StatusLine; long: string }) {
  return (
    <div className={`cf-status cf-status-${status.kind}`}>
      {status.kind === 'empty' && 'No events scheduled this month.'}
      {status.kind === 'settled' && 'All events settled ✓'}
      {status.kind === 'pending' && (
        <>
          {`${status.settled} of ${status.total} settled`}
          <span className="cf-status-sums">
            <span className="positive">{signedMoney('+', status.income)}</span>
            {' · '}
            <span className="negative">{signedMoney('−', status.outgo)}</span>
            {' pending'}
          </span>
        </>
      )}
      {status.kind === 'forecast' && `🌸 Forecast for ${long} — click any event to edit`}
      {status.kind === 'history' && `◷ Historical record for ${long}`}
    </div>
  );
}

export function UnlockBanner({ cls, long, unlocked, setUnlocked }: Pick<CashFlowViewState, 'cls' | 'long' | 'unlocked' | 'setUnlocked'>) {
  if (!showsUnlockBanner(cls)) return null;
  return (
    <div className="cf-banner">
      {unlocked ? (
        <>
          <span>{`Completions unlocked for ${long} — checkboxes are active.`}</span>
          <Button label="Lock" size="sm" onClick={() => setUnlocked(false)} />
        </>
      ) : (
        <>
          <span>Checkboxes are locked for months beyond next month.</span>
          <Button label={`Unlock completions for ${long}`} size="sm" onClick={() => setUnlocked(true)} />
        </>
      )}
    </div>
  );
}
