// What stands in place of the chart when the projection failed.
import { Button } from '../../components';

export interface ProjectionFailureProps {
  error: string;
  // The plan's end year when it has come, which explains the failure in the user's terms.
  reachedYear: number | null;
  onOpenSettings: () => void;
}

export function ProjectionFailure({ error, reachedYear, onOpenSettings }: ProjectionFailureProps) {
  if (reachedYear !== null) {
    return (
      <div className="chart-error" role="alert">
        <p className="chart-error-title">Your forecast's end year has been reached.</p>
        <p className="chart-error-text">
          Your plan forecasts through January {reachedYear}, so there are no months left to show. Choose a later end year in Settings.
        </p>
        <Button label="Open Settings" size="sm" onClick={onOpenSettings} />
      </div>
    );
  }
  return (
    <div className="chart-error" role="alert">
      <p className="chart-error-title">Could not run the projection.</p>
      <p className="chart-error-detail">{error}</p>
    </div>
  );
}
