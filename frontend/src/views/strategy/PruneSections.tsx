// The sections of the Prune view: its help, the banner of an active strategy, the cards' tiles and the attack's
// budget, order and actions.
import { Button, Field, HelpBlock, NumberFields, NumberInput, Spinner } from '../../components';
import { CardTile } from './PayoffParts';
import { SortableCards } from './SortableCards';
import type { PruneViewState } from './usePruneView';

export function PruneEmpty() {
  return (
    <div className="view prune-view">
      <h1 className="view-title">Prune</h1>
      <div className="card prune-empty">
        <p>No active credit cards with payment bills found.</p>
        <p className="prune-muted">Add a bill with a CC as the payment target on the Bills page first.</p>
      </div>
    </div>
  );
}

export function PruneHelp() {
  return (
    <HelpBlock viewKey="prune">
      <p>
        <strong>Prune</strong> builds a debt payoff cascade — each month, after paying the minimum on every credit card,
        any extra money flows entirely into the first card on your list. When that card is paid off, that payment amount
        rolls into the next card, and so on.
      </p>
      <p>
        Set an <strong>extra monthly budget</strong> to accelerate payoff. Drag cards into your preferred order — snowball
        (smallest balance first) is the default, but you can rearrange to target by interest rate or any other priority.
      </p>
      <p>
        Click <strong>Apply strategy</strong> to write the cascade into your forecast. The projection will update
        immediately to show new payoff dates.
      </p>
    </HelpBlock>
  );
}

export function ActiveBanner() {
  return (
    <div className="prune-banner">
      A payoff strategy is active — the projection reflects the cascade payments below. Change the order or budget and
      re-apply to update it.
    </div>
  );
}

export function DebtTiles({ cards, paces }: Pick<PruneViewState, 'cards' | 'paces'>) {
  return (
    <section className="prune-section">
      <h2 className="prune-section-title">Your credit card debt</h2>
      <div className="prune-tiles">
        {cards.map((card) => (
          <CardTile key={card.id} card={card} pace={paces.get(card.id) ?? null} />
        ))}
      </div>
    </section>
  );
}

type AttackProps = Pick<PruneViewState, 'attackCards' | 'order' | 'dropCard' | 'budgetText' | 'setBudgetText' | 'budgetRefused' | 'budgetBlocked' | 'budgetNumbers' | 'result' | 'previewing' | 'applying' | 'active' | 'preview' | 'apply'>;

function AttackActions({ previewing, applying, active, result, budgetBlocked, preview, apply }: AttackProps) {
  return (
    <div className="prune-actions">
      <Button
        variant="ghost"
        onClick={() => void preview()}
        disabled={previewing || budgetBlocked}
        icon={previewing ? <Spinner size="sm" /> : undefined}
        label="Preview"
      />
      <Button
        label={applying ? 'Applying…' : active ? 'Re-apply strategy' : 'Apply strategy'}
        onClick={() => void apply()}
        disabled={applying || result === null || budgetBlocked}
      />
    </div>
  );
}

export function ConfigureAttack(props: AttackProps) {
  const { budgetText, setBudgetText, budgetRefused, budgetNumbers, order, attackCards, dropCard, result, previewing } = props;
  return (
    <section className="card prune-section">
      <h2 className="prune-section-title">Configure your attack</h2>
      <div className="prune-budget">
        <Field label="Monthly debt budget" hint="Total you can put toward all cards combined" error={budgetRefused}>
          <span className="prune-money-input">
            <span className="prune-money-sign">$</span>
            <NumberFields report={budgetNumbers}>
              <NumberInput kind="money" value={budgetText} onChange={setBudgetText} />
            </NumberFields>
          </span>
        </Field>
      </div>
      <p className="prune-hint">
        Drag to reorder which card gets attacked first. The first card receives all freed money until it's paid off, then
        it cascades to the next.
      </p>
      <SortableCards order={order} cards={attackCards} onDrop={dropCard} />
      <AttackActions {...props} />
      {result === null && !previewing && <p className="prune-muted">Click Preview first to see your payoff timeline.</p>}
    </section>
  );
}
