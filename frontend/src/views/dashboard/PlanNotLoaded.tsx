import { Button } from '../../components';

// After every boot attempt failed: the plan is most likely there, only unreachable, so the user is not greeted
// as new but offered the boot again.
export function PlanNotLoaded({ onRetry }: { onRetry: () => void }) {
  return (
    <div className="view plan-not-loaded" role="alert">
      <p className="plan-not-loaded-text">Could not load your plan.</p>
      <Button label="Try again" onClick={onRetry} />
    </div>
  );
}
