// The Accounts view's help: what an account is, why cards belong here, how often to update.
import { HelpBlock } from '../../components';

export function AccountsHelp() {
  return (
    <HelpBlock viewKey="accounts">
      <p>
        <strong>Accounts</strong> are the places your money actually lives — checking, savings, investments, and credit cards. They carry real balances
        that anchor your forecast.
      </p>
      <p>
        <strong>Credit cards belong here, not in Bills.</strong> Add your credit card as an account so Quillmarsh can track its balance and project
        payoff. Bills is for recurring expenses like utilities, subscriptions, and insurance.
      </p>
      <p>
        Update balances regularly (weekly is ideal) to keep your forecast accurate. Click any account row to edit it, or use the Dashboard tiles for
        quick updates.
      </p>
    </HelpBlock>
  );
}
