// Search over the whole project, results in sections by kind; a tap opens the object's screen.
import { useContext, useEffect, useMemo, useRef, useState } from 'react';
import { translate } from '../../../i18n';
import { buildProjectSearchIndex, searchProjectIndex, type SearchEntry, type SearchHit, type SearchLists, type SearchType } from '../../CommandPalette/projectSearch';
import { WorkspaceBindingContext } from '../../Workspace/WorkspaceBinding';
import type { FieldContext } from '../fieldContext';
import type { FieldNav } from '../fieldNav';
import { FieldEmpty, FieldList, FieldRow, FieldSection } from '../kit';

const SECTIONS: ReadonlyArray<{ type: SearchType; title: () => string }> = [
  { type: 'device', title: () => translate('Dispositivi') },
  { type: 'connection', title: () => translate('Cavi') },
  { type: 'issue', title: () => 'Issue' },
  { type: 'subnet', title: () => 'Subnet' },
  { type: 'vlan', title: () => 'VLAN' },
  { type: 'rack', title: () => 'Rack' },
  { type: 'zone', title: () => translate('Zone') },
  { type: 'lifecycle', title: () => translate('Ciclo di vita') },
  { type: 'revision', title: () => translate('Revisioni') },
];

// One index per state of the project's lists, kept while those lists are current, so coming back
// to the search screen does not build it again.
const indexByLists = new WeakMap<SearchLists, SearchEntry[]>();
function searchIndexOf(lists: SearchLists): SearchEntry[] {
  let index = indexByLists.get(lists);
  if (!index) indexByLists.set(lists, (index = buildProjectSearchIndex(lists)));
  return index;
}

/** The hits in sections, in the order the search returned them within each. */
export function searchSections(hits: ReadonlyArray<SearchHit>): Array<{ type: SearchType; title: string; hits: SearchHit[] }> {
  return SECTIONS.map((s) => ({ type: s.type, title: s.title(), hits: hits.filter((h) => h.type === s.type) })).filter((s) => s.hits.length > 0);
}

export function FieldSearch({ nav }: { context: FieldContext; nav: FieldNav }) {
  const binding = useContext(WorkspaceBindingContext);
  const [query, setQuery] = useState('');
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => input.current?.focus(), []);
  const lists = binding?.searchLists;
  // The index follows the project; a keystroke only scores it.
  const index = useMemo(() => (lists ? searchIndexOf(lists) : []), [lists]);
  const hits = useMemo(() => searchProjectIndex(index, query, 60), [index, query]);
  const sections = searchSections(hits);
  const open = (hit: SearchHit) => {
    if (hit.type === 'revision' || hit.type === 'lifecycle') nav.push({ screen: 'history' });
    else nav.push({ screen: hit.type, id: hit.id });
  };
  return (
    <div data-role="field-search">
      <div className="field-search">
        <input
          ref={input}
          type="search"
          className="field__input"
          aria-label={translate('Cerca nel progetto')}
          placeholder={translate('Nome, codice, cavo, #issue, IP, MAC, hostname, VLAN…')}
          value={query}
          onChange={(e) => setQuery(e.target.value)}
        />
      </div>
      {query.trim() !== '' && sections.length === 0 && <FieldEmpty>{translate('Nessun risultato per “{0}”.', [query.trim()])}</FieldEmpty>}
      {sections.map((section) => (
        <FieldSection key={section.type} title={section.title} count={section.hits.length}>
          <FieldList role={`field-search-${section.type}`}>
            {section.hits.map((hit) => (
              <FieldRow key={`${hit.type}:${hit.id}`} title={hit.title} subtitle={hit.subtitle} onClick={() => open(hit)} />
            ))}
          </FieldList>
        </FieldSection>
      ))}
    </div>
  );
}
