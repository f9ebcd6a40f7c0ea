// Recording a cable test: result, the run tested (only for a cable with branches), method,
// optional measurements and a note, saved in the signed-in user's name.
import { useId, useState } from 'react';
import { translate } from '../../../i18n';
import type { Connection } from '../../../project/records';
import { useProject } from '../../../project/store';
import { BottomSheet, FieldButton, FieldSelect, FieldTextField, SegmentedControl, useCurrentActor } from '../../Field/kit';
import { cableTestTargets } from '../cableState';
import { CABLE_TEST_METHODS, CABLE_TEST_RESULTS, MEASUREMENT_UNITS } from '../options';
import type { Measurement } from '../types';
import '../view/commissioning.css';

const WHOLE_CABLE = '';
const emptyMeasurement = (): Measurement => ({ label: '', value: '', unit: '' });

export function CableTestForm({ connection, onClose }: { connection: Connection; onClose: () => void }) {
  const project = useProject();
  const actor = useCurrentActor();
  const unitsId = useId();
  const [result, setResult] = useState('pass');
  const [target, setTarget] = useState(WHOLE_CABLE);
  const [method, setMethod] = useState('continuity');
  const [methodLabel, setMethodLabel] = useState('');
  const [measurements, setMeasurements] = useState<Measurement[]>([emptyMeasurement()]);
  const [note, setNote] = useState('');
  const targets = cableTestTargets(connection);
  const code = typeof connection.code === 'string' ? connection.code : '';
  const setMeasurement = (index: number, field: keyof Measurement, value: string) => setMeasurements((rows) => rows.map((row, i) => (i === index ? { ...row, [field]: value } : row)));

  const save = () => {
    project.addCableTest(
      connection.id,
      { result, target: target === WHOLE_CABLE ? null : target, method, methodLabel: method === 'other' ? methodLabel : '', measurements, note },
      actor,
    );
    onClose();
  };

  const footer = (
    <>
      <FieldButton onClick={onClose}>{translate('Annulla')}</FieldButton>
      <FieldButton tone="primary" onClick={save}>
        {translate('Salva test')}
      </FieldButton>
    </>
  );
  return (
    <BottomSheet title={translate('Test cavo {0}', [code]).trim()} onClose={onClose} footer={footer}>
      <div className="field-text">
        <span className="field__label">{translate('Esito')}</span>
        <SegmentedControl label={translate('Esito')} options={CABLE_TEST_RESULTS} value={result} onChange={setResult} />
      </div>
      {targets.length > 1 && (
        <FieldSelect
          label={translate('Tratta testata')}
          value={target}
          onChange={setTarget}
          options={[
            { value: WHOLE_CABLE, label: translate('Cavo intero (tutte le destinazioni)') },
            ...targets.map((t) => ({ value: t.id, label: translate('Solo {0}', [t.label.toLowerCase()]) })),
          ]}
        />
      )}
      <FieldSelect label={translate('Metodo')} value={method} options={CABLE_TEST_METHODS} onChange={setMethod} />
      {method === 'other' && <FieldTextField label={translate('Descrizione metodo')} value={methodLabel} onChange={setMethodLabel} />}
      <div className="field-text" data-role="measurements">
        <span className="field__label">{translate('Misure (facoltative)')}</span>
        <datalist id={unitsId}>
          {MEASUREMENT_UNITS.map((unit) => (
            <option key={unit} value={unit} />
          ))}
        </datalist>
        {measurements.map((row, i) => (
          <div key={i} className="cable-test__measurement">
            <input className="field__input" aria-label={translate('Grandezza')} placeholder={translate('Grandezza')} value={row.label} onChange={(e) => setMeasurement(i, 'label', e.target.value)} />
            <input className="field__input" aria-label={translate('Valore')} placeholder={translate('Valore')} inputMode="decimal" value={row.value} onChange={(e) => setMeasurement(i, 'value', e.target.value)} />
            <input className="field__input" aria-label={translate('Unità')} placeholder={translate('Unità')} list={unitsId} value={row.unit} onChange={(e) => setMeasurement(i, 'unit', e.target.value)} />
          </div>
        ))}
        <FieldButton onClick={() => setMeasurements((rows) => [...rows, emptyMeasurement()])}>{translate('+ Aggiungi misura')}</FieldButton>
      </div>
      <FieldTextField label={translate('Nota')} value={note} onChange={setNote} multiline />
    </BottomSheet>
  );
}
