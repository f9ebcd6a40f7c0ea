import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { SnapshotProvider } from '../../project/store';
import { IndexPageView } from './CoverIndexViews';

afterEach(cleanup);

const entries = [
  { label: 'Regia', page: 3 },
  { label: 'Palco', page: 4 },
];

function indexPage(titleBlock: Record<string, unknown>, showTitleBlockDetails?: boolean) {
  const { container } = render(
    <SnapshotProvider snapshot={{ titleBlock }}>
      <IndexPageView sectionTitle="System Schematic" entries={entries} totalPages={4} ownPage={2} showTitleBlockDetails={showTitleBlockDetails} />
    </SnapshotProvider>,
  );
  return container;
}

const detailTexts = (container: HTMLElement) => [...container.querySelectorAll('.print-index__detail')].map((d) => d.textContent);

describe('the on-screen standard index', () => {
  it.each([
    ['a full title block', { client: 'Comune', drawnBy: 'Ufficio tecnico', revision: 'REV 02', date: '2026-03-27', dateFormat: 'iso' }, ['Cliente Comune', 'Progettista Ufficio tecnico', 'Revisione REV 02']],
    ['an empty title block', {}, ['Cliente —', 'Progettista —', 'Revisione —', 'Data —']],
  ])('shows the title block details row on request: %s', (_name, titleBlock, expected) => {
    const container = indexPage(titleBlock, true);
    const texts = detailTexts(container);
    expect(texts).toHaveLength(4);
    expect(texts.slice(0, expected.length)).toEqual(expected);
    expect(container.querySelector('.print-index__heading')!.nextElementSibling!.getAttribute('data-role')).toBe('index-details');
  });

  it('leaves the details out by default and still lists the entries and its own page', () => {
    const container = indexPage({ client: 'Comune' });
    expect(container.querySelector('[data-role="index-details"]')).toBeNull();
    expect([...container.querySelectorAll('.print-index__entry')].map((e) => e.textContent)).toEqual(['Pag 3 Regia', 'Pag 4 Palco']);
    expect(container.querySelector('.print-index__own-page')!.textContent).toBe('Pag 2 di 4');
  });
});
