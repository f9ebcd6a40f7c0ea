import type { StatCardModel } from './statCards';

export function StatCard({ card, onOpen }: { card: StatCardModel; onOpen: (view: string) => void }) {
  return (
    <button type="button" className={`overview-card${card.warn ? ' overview-card--warn' : ''}`} data-role="stat-card" data-card={card.key} data-warn={card.warn ? 'true' : undefined} onClick={() => onOpen(card.view)}>
      <span className="overview-card__caption">{card.caption}</span>
      <span className="overview-card__value" data-role="stat-value">
        {card.value}
      </span>
      {card.sub && <span className="overview-card__sub">{card.sub}</span>}
    </button>
  );
}
