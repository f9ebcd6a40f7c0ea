// "Formato sigla cavi": how new cables are coded. Every change applies at once and only to new
// cables; on closing, when existing codes would now come out differently, the user chooses
// whether to renumber them.
import { useRef, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { codeFormatExample, makeCodeTemplate, planCableCodeRegeneration, type CableCodePlan } from '../../../project/cables/codes';
import { CODE_PART_SOURCE_OPTIONS, CODE_PART_STYLE_OPTIONS } from '../../../project/cables/statuses';
import { getFloors, getPhysicalCableTypes, getZones } from '../../../project/catalogue/stores';
import type { CodeFormatPart } from '../../../project/records';
import { useProject } from '../../../project/store';
import { swapWithNeighbour } from '../../../utils/listMoves';
import { ScheduleDialog } from '../ScheduleDialog';
import { CableCodeTemplateEditor } from './CableCodeTemplateEditor';
import { RegenerateCodesDialog } from './RegenerateCodesDialog';

/** The leading digits of a block size, when they make a number above 0. */
export function blockSizeInput(text: string): number | null {
  const match = /^\s*(\d+)/.exec(text);
  const value = match ? Number(match[1]) : 0;
  return value > 0 ? value : null;
}

export function CodeFormatDialog({ onClose }: { onClose: () => void }) {
  const project = useProject();
  const { codeFormat, localCableTagEnabled, cableNumberingMode, tricicloBlockSize, cableCodeTemplate } = project;
  const opened = useRef({ codeFormat, cableNumberingMode, tricicloBlockSize, cableCodeTemplate });
  const [blockText, setBlockText] = useState(String(tricicloBlockSize));
  const [plan, setPlan] = useState<{ plan: CableCodePlan; fromPrompt: boolean } | null>(null);
  const [prompt, setPrompt] = useState<CableCodePlan | null>(null);

  const currentPlan = () =>
    planCableCodeRegeneration(project.connections, project.devices, getZones(), getFloors(), getPhysicalCableTypes(), {
      cableCodeTemplate: project.cableCodeTemplate,
      cableNumberingMode: project.cableNumberingMode,
      localCableTagEnabled: project.localCableTagEnabled,
      codeFormat: project.codeFormat,
      tricicloBlockSize: project.tricicloBlockSize,
    });
  const setParts = (parts: CodeFormatPart[]) => project.setCodeFormat(parts, { regenerateExisting: false });
  const close = () => {
    const was = opened.current;
    const changed = was.codeFormat !== codeFormat || was.cableNumberingMode !== cableNumberingMode || was.tricicloBlockSize !== tricicloBlockSize || was.cableCodeTemplate !== cableCodeTemplate;
    if (!changed) return onClose();
    const next = currentPlan();
    if (next.ok && next.changed === 0) return onClose();
    setPrompt(next);
  };
  const moveRow = (i: number, d: -1 | 1) => setParts([...swapWithNeighbour(codeFormat, i, d)]);

  return (
    <>
      <ScheduleDialog title={translate('Formato sigla cavi')} onClose={close} wide role="code-format-dialog">
        <p className="muted">{translate('Le modifiche valgono per i nuovi cavi: le sigle esistenti restano finché non scegli "Rigenera sigle esistenti…".')}</p>
        <section className="code-format__section">
          <div>
            <strong>{translate('Etichetta locale ("-S-")')}</strong>
            <p className="muted">{translate('I cavi locali (stessa zona) ricevono il tag "-S-" nel codice.')}</p>
          </div>
          <button type="button" className="button button--small" aria-pressed={localCableTagEnabled} onClick={() => project.setLocalCableTagEnabled(!localCableTagEnabled)}>
            {localCableTagEnabled ? 'ON' : 'OFF'}
          </button>
        </section>
        <section className="code-format__section">
          <div>
            <strong>{translate('Numerazione a triciclo')}</strong>
            <p className="muted">{translate('Ogni zona ha un blocco di numeri riservato, univoco in tutto il progetto, invece di ripartire da 01 in ogni zona.')}</p>
          </div>
          <button type="button" className="button button--small" onClick={() => project.setCableNumberingMode(cableNumberingMode === 'triciclo' ? 'zone' : 'triciclo', { regenerateExisting: false })}>
            {cableNumberingMode === 'triciclo' ? translate('Triciclo') : translate('Per zona')}
          </button>
          {cableNumberingMode === 'triciclo' && (
            <label className="field">
              <span className="field__label">{translate('Numeri riservati per zona')}</span>
              <input
                className="field__input"
                type="number"
                min={1}
                step={1}
                value={blockText}
                onChange={(e) => {
                  setBlockText(e.target.value);
                  const size = blockSizeInput(e.target.value);
                  if (size !== null && size !== tricicloBlockSize) project.setTricicloBlockSize(size, { regenerateExisting: false });
                }}
              />
            </label>
          )}
        </section>
        <section className="code-format__parts">
          {codeFormat.length === 0 && <p className="muted">{translate('Nessun elemento — ogni cavo si chiamerà solo "-01", "-02"...')}</p>}
          {codeFormat.map((part, i) => (
            <div key={i} className="schedule-form__row" data-role="code-part">
              <select aria-label={translate('Origine')} value={part.source} onChange={(e) => setParts(codeFormat.map((p, k) => (k === i ? { ...p, source: e.target.value as CodeFormatPart['source'] } : p)))}>
                {CODE_PART_SOURCE_OPTIONS.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
              </select>
              <select aria-label={translate('Stile')} value={part.style} onChange={(e) => setParts(codeFormat.map((p, k) => (k === i ? { ...p, style: e.target.value as CodeFormatPart['style'] } : p)))}>
                {CODE_PART_STYLE_OPTIONS.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
              </select>
              <button type="button" className="button button--small button--quiet" title={translate('Sposta su')} aria-label={translate('Sposta su')} onClick={() => moveRow(i, -1)}>↑</button>
              <button type="button" className="button button--small button--quiet" title={translate('Sposta giù')} aria-label={translate('Sposta giù')} onClick={() => moveRow(i, 1)}>↓</button>
              <button type="button" className="button button--small button--quiet" title={translate('Rimuovi')} aria-label={translate('Rimuovi')} onClick={() => setParts(codeFormat.filter((_, k) => k !== i))}>✕</button>
            </div>
          ))}
          <button type="button" className="button button--small" onClick={() => setParts([...codeFormat, { source: 'zone', style: 'initials' }])}>
            {translate('+ Aggiungi elemento')}
          </button>
          <p>
            <strong>{translate('Esempio')}</strong> <code data-role="code-format-example">{codeFormatExample(codeFormat)}</code>
          </p>
        </section>
        <section className="code-format__template">
          <strong>{translate('Sigla componibile')}</strong>{' '}
          {cableCodeTemplate ? (
            <>
              <button type="button" className="button button--small" onClick={() => project.setCableCodeTemplate(null)}>
                {translate('Torna al formato classico')}
              </button>
              <CableCodeTemplateEditor template={cableCodeTemplate} onChange={(t) => project.setCableCodeTemplate(t)} />
            </>
          ) : (
            <button type="button" className="button button--small" onClick={() => project.setCableCodeTemplate(makeCodeTemplate(['SRC_ZONE', 'TYPE', 'N'], '-', 2))}>
              {translate('Usa sigla componibile')}
            </button>
          )}
        </section>
        <button type="button" className="button" onClick={() => setPlan({ plan: currentPlan(), fromPrompt: false })}>
          {translate('↺ Rigenera sigle esistenti…')}
        </button>
      </ScheduleDialog>
      {prompt && (
        <ScheduleDialog title={translate('Formato sigla modificato')} onClose={() => setPrompt(null)} role="code-format-prompt">
          <p>
            {prompt.ok
              ? `${translate('Il nuovo formato è salvato.')} ${translatePlural(prompt.changed, '{n} cavo già presente avrebbe una sigla diversa.', '{n} cavi già presenti avrebbero una sigla diversa.')}`
              : translate('Il nuovo formato è salvato, ma alcuni cavi già presenti non possono essere rigenerati con questa configurazione.')}
          </p>
          <p>{translate('Le sigle già assegnate vivono su disegni, schedule e verbali: rinominarle è una scelta, non una conseguenza.')}</p>
          <div className="confirm-dialog__buttons">
            <button type="button" className="button button--secondary" onClick={onClose}>
              {translate('Applica solo ai nuovi cavi')}
            </button>
            <button type="button" className="button button--primary" onClick={() => { setPlan({ plan: prompt, fromPrompt: true }); setPrompt(null); }}>
              {translate('Rigenera anche le sigle esistenti…')}
            </button>
          </div>
        </ScheduleDialog>
      )}
      {plan && (
        <RegenerateCodesDialog
          plan={plan.plan}
          onClose={() => setPlan(null)}
          onApply={(p) => {
            project.applyCableCodeRegenerationPlan(p);
            setPlan(null);
            if (plan.fromPrompt) onClose();
          }}
        />
      )}
    </>
  );
}
