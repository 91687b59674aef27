// The Rudider view's help: what a scenario is and what each kind of change models.
import { HelpBlock } from '../../components';

export function RudiderHelp() {
  return (
    <HelpBlock viewKey="rudider">
      <p>
        <strong>Rudider</strong> lets you build "what if" scenarios without touching your live forecast. Create a scenario,
        model changes like stopping income, adding a pension, or new expenses, then compare the chart lines side by side.
      </p>
      <p>
        <strong>Stop income</strong> — model retirement or a career change by cutting off a salary at a specific month.
      </p>
      <p>
        <strong>Add new income</strong> — layer in Social Security, a pension, or part-time work with its own COLA rate.
      </p>
      <p>
        <strong>Stop expenses</strong> / <strong>Add new expenses</strong> work the same way for the bills side.
      </p>
      <p>
        Use the <strong>Compare Plans</strong> chart to toggle scenarios on and off. When you've found the future you want,
        make those few changes yourself on the Income, Bills and Events pages, and your Dashboard will follow.
      </p>
    </HelpBlock>
  );
}
