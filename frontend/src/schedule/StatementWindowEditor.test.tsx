import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it } from 'vitest';
import { emptyStatementForm, statementBody, type StatementForm } from './statementWindow';
import { StatementWindowEditor } from './StatementWindowEditor';

function Harness({ balance, onForm }: { balance: number; onForm?: (f: StatementForm) => void }) {
  const [form, setForm] = useState(emptyStatementForm);
  return (
    <StatementWindowEditor
      balance={balance}
      month="2026-03-01"
      form={form}
      onChange={(f) => {
        setForm(f);
        onForm?.(f);
      }}
    />
  );
}

describe('StatementWindowEditor', () => {
  it('shows nothing without a balance', () => {
    const { container } = render(<Harness balance={0} />);
    expect(container.innerHTML).toBe('');
  });

  it('labels the two months and says where the rest goes', async () => {
    const user = userEvent.setup();
    render(<Harness balance={450} />);
    expect(screen.getByText('Tell us only what you already know. Anything you leave blank is worked out from the balance.')).toBeTruthy();
    expect(screen.getByText('March 2026 payment')).toBeTruthy();
    expect(screen.getByText('April 2026 payment')).toBeTruthy();
    expect(screen.getByText("Leave blank if this statement hasn't posted yet")).toBeTruthy();
    expect(screen.queryByText(/carries/)).toBeNull();

    await user.type(screen.getByPlaceholderText('Amount due'), '300');
    expect(screen.getByText(/→ carries to April 2026/).textContent).toBe('→ carries to April 2026 $150.00');

    await user.type(screen.getByPlaceholderText('Not posted yet'), '200');
    expect(screen.getByText("$0 carries forward — you've entered more than this card's balance.")).toBeTruthy();
  });

  it('disables the amount while paid and sends paid as a boolean', async () => {
    const user = userEvent.setup();
    let last: StatementForm = emptyStatementForm;
    render(<Harness balance={450} onForm={(f) => (last = f)} />);
    await user.type(screen.getByPlaceholderText('Amount due'), '300');
    await user.click(screen.getByText('Already paid'));
    expect((screen.getByPlaceholderText('Amount due') as HTMLInputElement).disabled).toBe(true);
    expect(statementBody(last)).toStrictEqual({ paid_this_month: true, m1_amount: null, m2_amount: null });
    expect(screen.getByText(/→ carries to April 2026/).textContent).toBe('→ carries to April 2026 $450.00');
  });
});
