// The lettered and numbered reference bands inside the sheet's frame.
export function ReferenceFrameView({ cols, rows }: { cols: ReadonlyArray<string>; rows: ReadonlyArray<string> }) {
  const cells = (labels: ReadonlyArray<string>) => labels.map((label) => <span key={label}>{label}</span>);
  return (
    <>
      <div className="print-ref-row-top">{cells(cols)}</div>
      <div className="print-ref-row-bottom">{cells(cols)}</div>
      <div className="print-ref-col-left">{cells(rows)}</div>
      <div className="print-ref-col-right">{cells(rows)}</div>
    </>
  );
}
