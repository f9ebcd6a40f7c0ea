// Asked before zones print one per page: the zones whose text would be too small on one page, and
// for each how to split it (the print areas that cover it, automatic tiles, print areas drawn by
// hand, or one page anyway). While the check runs a short notice appears after a moment.
import * as Dialog from '@radix-ui/react-dialog';
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { formatLocaleNumber, translate, translatePlural } from '../../i18n';
import type { PrintRequest } from '../engine/printRequests';
import type { SchematicInputs } from './schematicPages';
import { checkZoneReadability, DEFAULT_MIN_TEXT_MM, defaultZoneChoice, type ZoneChoice, type ZoneFlag } from './zoneReadability';

export const CHECK_NOTICE_DELAY_MS = 400;

export interface ZonePrintRequest extends PrintRequest {
  zoneKeys: string[] | null;
}

type Option = 'areas' | 'boxes' | 'manual' | 'page';
interface RowState {
  option: Option;
  split: boolean;
}

interface Props {
  request: ZonePrintRequest;
  inputs: SchematicInputs;
  /** The request goes on with these choices (null: every zone on its page), as PDF when `asPdf`. */
  onDone: (choices: Record<string, ZoneChoice> | null, asPdf: boolean) => void;
  onCancel: () => void;
}

function Frame({ title, children, onClose }: { title: string; children: ReactNode; onClose: () => void }) {
  return (
    <Dialog.Root open onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className="dialog zone-readability" aria-describedby={undefined} data-role="zone-readability">
          <Dialog.Title className="zone-readability__title">{title}</Dialog.Title>
          {children}
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

const textHeight = (mm: number | null) => (mm === null ? '–' : formatLocaleNumber(Math.round(mm * 10) / 10));

export function ZoneReadabilityDialog({ request, inputs, onDone, onCancel }: Props) {
  const [flags, setFlags] = useState<ZoneFlag[] | null>(null);
  const [slow, setSlow] = useState(false);
  const [rows, setRows] = useState<Record<string, RowState>>({});
  const done = useRef({ onDone, onCancel });
  done.current = { onDone, onCancel };

  useEffect(() => {
    let cancelled = false;
    const timer = setTimeout(() => setSlow(true), CHECK_NOTICE_DELAY_MS);
    checkZoneReadability(inputs, { zoneKeys: request.zoneKeys, shouldCancel: () => cancelled })
      .then((result) => {
        if (cancelled || result === null) return;
        if (result.length === 0) {
          done.current.onDone(null, false);
          return;
        }
        setRows(Object.fromEntries(result.map((flag) => [flag.rowKey, { option: defaultZoneChoice(flag).kind as Option, split: flag.dense }])));
        setFlags(result);
      })
      .catch((error) => {
        console.error('[zone readability] check failed; printing one page per zone', error);
        if (!cancelled) done.current.onDone(null, false);
      })
      .finally(() => clearTimeout(timer));
    return () => {
      cancelled = true;
      clearTimeout(timer);
    };
  }, [request, inputs]);

  if (!flags) {
    if (!slow) return null;
    return (
      <Frame title={translate('Verifica della leggibilità delle zone…')} onClose={onCancel}>
        <p>{translate('Controllo se le zone da stampare stanno su una pagina in modo leggibile.')}</p>
      </Frame>
    );
  }

  const set = (key: string, change: Partial<RowState>) => setRows((current) => ({ ...current, [key]: { ...current[key], ...change } }));
  const manual = Object.values(rows).some((r) => r.option === 'manual');
  const splits = Object.values(rows).some((r) => r.option === 'boxes' || r.option === 'areas');
  const asPdf = request.format === 'print' && splits;
  const finish = () => {
    const choices: Record<string, ZoneChoice> = {};
    for (const flag of flags) {
      const row = rows[flag.rowKey];
      if (row.option === 'areas' && flag.areas?.covered) choices[flag.rowKey] = { kind: 'areas', areaIds: flag.areas.areaIds };
      else if (row.option === 'boxes') choices[flag.rowKey] = { kind: 'boxes', groups: flag.dense && row.split ? flag.groups.map((g) => g.id) : null };
      else choices[flag.rowKey] = { kind: 'page' };
    }
    onDone(choices, asPdf);
  };

  return (
    <Frame title={translate('Zone troppo grandi per una sola pagina')} onClose={onCancel}>
      <p>{translate('Su una sola pagina queste zone avrebbero il testo più piccolo di {0} mm e non si leggerebbero. Scegli come dividerle.', [formatLocaleNumber(DEFAULT_MIN_TEXT_MM)])}</p>
      {flags.map((flag) => {
        const row = rows[flag.rowKey];
        const radio = (option: Option, label: string, hint: string, extra?: ReactNode) => (
          <label className="zone-readability__option">
            <input type="radio" name={`zone-${flag.rowKey}`} checked={row.option === option} onChange={() => set(flag.rowKey, { option })} />
            <span>
              <strong>{label}</strong> <span className="muted">{hint}</span>
              {extra}
            </span>
          </label>
        );
        return (
          <fieldset key={flag.rowKey} className="zone-readability__zone" data-zone={flag.rowKey}>
            <legend>{flag.label}</legend>
            <p className="muted">{translate('Cavi: {0} · su una pagina il testo sarebbe a {1} mm', [flag.connectionCount, textHeight(flag.textMm)])}</p>
            {flag.areas?.covered &&
              radio('areas', translate('Usa le aree di stampa già create: {0}', [flag.areas.areaNames.join(', ')]), translate('Contengono tutti i dispositivi e tutti i cavi della zona.'))}
            {flag.areas && !flag.areas.covered && flag.areas.nearCount > 0 && (
              <p className="muted">{translate('Ci sono aree di stampa su questa zona, ma non ne contengono tutti i dispositivi e i cavi: non vengono usate.')}</p>
            )}
            {radio(
              'boxes',
              translatePlural(flag.tiles, 'Riquadri automatici (circa {n} foglio)', 'Riquadri automatici (circa {n} fogli)'),
              translate('La zona è divisa tra i dispositivi, senza tagliarli. Un cavo che passa da un riquadro all\'altro riporta il codice in entrambi e una freccia verso il dispositivo di arrivo.'),
              <>
                {flag.cutDevices > 0 && (
                  <span className="zone-readability__note">
                    {' '}
                    {translatePlural(flag.cutDevices, '{n} dispositivo non si può evitare e verrà attraversato da un taglio.', '{n} dispositivi non si possono evitare e verranno attraversati da un taglio.')}
                  </span>
                )}
                {flag.dense && (
                  <label className="zone-readability__split">
                    <input type="checkbox" checked={row.split} disabled={row.option !== 'boxes'} onChange={(e) => set(flag.rowKey, { split: e.target.checked })} />{' '}
                    {translate('Un export separato per tipo di cavo: {0}', [flag.groups.map((g) => `${g.label} (${g.count})`).join(', ')])}
                  </label>
                )}
              </>,
            )}
            {radio('manual', translate('Riquadri manuali'), translate('Disegni tu le aree di stampa sul canvas.'))}
            {radio('page', translate('Una sola pagina'), translate('Il testo resta piccolo.'))}
          </fieldset>
        );
      })}
      {manual && (
        <p className="zone-readability__footer">
          {translate(
            "L'export viene annullato: crea le aree di stampa dal pannello 📐 Aree di stampa del canvas, poi riesporta. Se contengono tutta la zona vengono usate al posto della zona.",
          )}
        </p>
      )}
      {!manual && asPdf && <p className="zone-readability__footer">{translate('I riquadri si producono solo in PDF: la stampa diretta diventa un export PDF.')}</p>}
      <div className="confirm-dialog__buttons">
        <button type="button" className="button button--secondary" onClick={onCancel}>
          {translate('Annulla')}
        </button>
        {manual ? (
          <button type="button" className="button button--primary" onClick={onCancel}>
            {translate('Chiudi e crea le aree')}
          </button>
        ) : (
          <button type="button" className="button button--primary" onClick={finish}>
            {asPdf ? translate('Esporta PDF') : translate('Continua')}
          </button>
        )}
      </div>
    </Frame>
  );
}
